#pragma once
// The loads of one ad object, as the banner and the full-screen ads share
// them: each load sends its request to the network, which draws fill and
// latency and answers on its worker thread; only the answer to the newest
// load counts, and none after Cancel. The answer sets the loaded state, then
// raises the ad's OnAdLoaded or OnAdFailedToLoad there. The ad object owns its
// AdLoads and is held weakly by the pending answers, so an answer for an ad
// that has gone is dropped.
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

class AdLoads {
public:
    // Which events an answer raises, and who keeps them (and this object) alive.
    struct Events {
        std::weak_ptr<const void> owner;
        AdEvent<>* loaded;
        AdEvent<std::string>* failed;
    };

    // A new load of an ad of `format` ("banner", "interstitial", "rewarded") for the
    // unit; an answer still pending for an earlier load is dropped. With
    // `keepLoaded` an ad loaded before stays loaded whatever this answer (a banner
    // strip goes on showing); without, the ad is not loaded until this answer fills it.
    void Start(const std::string& format, const std::string& adUnitId, const AdRequest& request, bool keepLoaded,
               Events events);
    // Drops every pending answer and unloads.
    void Cancel();

    bool loaded() const;
    // Uses the loaded ad up: true when there was one, and it is loaded no more.
    bool Take();

private:
    mutable std::mutex mutex_;
    unsigned long long ticket_ = 0;  // the load an answer must belong to
    bool loaded_ = false;
};
