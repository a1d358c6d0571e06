#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPlaceholder.h"

bool FullScreenAd::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool FullScreenAd::IsShowing() const {
    std::lock_guard lock(mutex_);
    return showing_;
}

void FullScreenAd::Load(const std::string& adUnitId, const AdRequest& request) {
    AdNetwork& network = AdNetwork::Get();
    network.Receive({format_, adUnitId, request});
    unsigned long long ticket = 0;
    {
        std::lock_guard lock(mutex_);
        destroyed_ = false;
        loaded_ = false;
        ticket = ++ticket_;
    }
    const bool filled = !adUnitId.empty() && network.DrawFill();
    const std::string message = adUnitId.empty() ? "Invalid ad unit ID" : "No fill";
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    network.Post(network.DrawLatency(), [weak, ticket, filled, message] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            if (self->destroyed_ || ticket != self->ticket_) return;
            self->loaded_ = filled;
        }
        if (filled) {
            self->OnAdLoaded.Raise();
        } else {
            self->OnAdFailedToLoad.Raise(message);
        }
    });
}

void FullScreenAd::Show() {
    {
        std::lock_guard lock(mutex_);
        if (!loaded_ || showing_ || destroyed_) return;
        loaded_ = false;
        showing_ = true;
    }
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
    network.Post(0, [weak] {
        if (auto self = weak.lock()) self->RaiseOpened();
    });
}

void FullScreenAd::Finish(bool watchedToEnd) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdNetwork::Get().Post(0, [weak, watchedToEnd] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            if (!self->showing_) return;
            self->showing_ = false;
        }
        self->RaiseFinished(watchedToEnd);
    });
}

void FullScreenAd::DestroyAd() {
    {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        loaded_ = false;
        showing_ = false;
        ++ticket_;
    }
    if (AdPlaceholder* shown = placeholder_.get()) shown->Dismiss();
    placeholder_ = nullptr;
}
