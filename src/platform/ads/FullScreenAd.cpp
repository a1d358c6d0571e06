/*
 * Takes a loaded ad through showing to its end, passing between two threads. Show opens the
 * placeholder on the main thread; its outcomes are posted to the network's worker, where the
 * events are raised. showing_ spans both, from Show until the worker handles the finish.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPlaceholder.h"

void FullScreenAd::Load(const std::string& adUnitId, const AdRequest& request) {
    loads_.Start(format_, adUnitId, request, false, {weak_from_this(), &OnAdLoaded, &OnAdFailedToLoad});
}

void FullScreenAd::Show() {
    // showing_ is tested first, so a second Show does not use up an ad loaded meanwhile.
    if (showing_ || !loads_.Take()) return;
    showing_ = true;
    AdNetwork& network = AdNetwork::Get();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    placeholder_ = AdPlaceholder::Open(rewarded(), network.simulation().showSeconds,
                                       [weak](AdPlaceholder::Outcome outcome) {
                                           auto self = weak.lock();
                                           if (!self) return;
                                           if (outcome == AdPlaceholder::Outcome::LeftApplication) {
                                               AdNetwork::Get().Post(0, [weak] {
                                                   if (auto s = weak.lock()) s->OnAdLeavingApplication.Raise();
                                               });
                                               return;
                                           }
                                           self->Finish(outcome == AdPlaceholder::Outcome::WatchedToEnd);
                                       });
    // Posted before any Finish can be, so opening is raised ahead of closing.
    network.Post(0, [weak] {
        if (auto self = weak.lock()) self->RaiseOpened();
    });
}

void FullScreenAd::Finish(bool watchedToEnd) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdNetwork::Get().Post(0, [weak, watchedToEnd] {
        auto self = weak.lock();
        if (!self) return;
        // Only the call that turns showing_ off reports; after DestroyAd has cleared it, a finish
        // still queued raises nothing.
        if (!self->showing_.exchange(false)) return;
        self->RaiseFinished(watchedToEnd);
    });
}

void FullScreenAd::DestroyAd() {
    loads_.Cancel();
    showing_ = false;
    if (AdPlaceholder* shown = placeholder_.get()) shown->Dismiss();
    placeholder_ = nullptr;
}
