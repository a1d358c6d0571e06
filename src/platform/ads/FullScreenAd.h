#pragma once
// What the interstitial and the rewarded video have in common: an ad that is
// loaded for an ad unit with a request, then shown over the whole screen
// until it closes. Loads are answered on the network's worker thread after
// the simulated latency; IsLoaded turns true just before OnAdLoaded is raised
// there. Show, on the main thread, puts the placeholder ad in front (see
// AdPlaceholder); showing uses the ad up, so the next show needs a new load.
// A show while nothing is loaded does nothing, as a real SDK does.
//
// Ad objects are shared: the network's pending answers hold them weakly, so
// an answer for an object that is gone is dropped, and so is one for an
// object destroyed or loaded again since.
#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdLoads.h"
#include "platform/ads/AdRequest.h"
#include "platform/object/Ref.h"

class AdPlaceholder;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;  // with the network's message
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    bool IsLoaded() const { return loads_.loaded(); }
    bool IsShowing() const { return showing_; }
    void Show();

protected:
    explicit FullScreenAd(std::string format) : format_(std::move(format)) {}
    void Load(const std::string& adUnitId, const AdRequest& request);
    // Drops every pending answer and takes a shown placeholder away, silently.
    void DestroyAd();
    // On the worker thread: the ad came up, and it went away (watched to the end or not).
    virtual void RaiseOpened() { OnAdOpening.Raise(); }
    virtual void RaiseFinished(bool /*watchedToEnd*/) { OnAdClosed.Raise(); }
    virtual bool rewarded() const { return false; }

private:
    void Finish(bool watchedToEnd);

    const std::string format_;
    AdLoads loads_;
    std::atomic<bool> showing_ = false;
    Ref<AdPlaceholder> placeholder_;  // main thread only
};
