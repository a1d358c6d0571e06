#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerPlaceholder.h"

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

bool BannerView::loaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

bool BannerView::hidden() const {
    std::lock_guard lock(mutex_);
    return hidden_;
}

bool BannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void BannerView::LoadAd(const AdRequest& request) {
    AdNetwork& network = AdNetwork::Get();
    network.Receive({"banner", adUnitId_, request});
    unsigned long long ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        ticket = ++ticket_;
    }
    if (!strip_) strip_ = BannerPlaceholder::Open(shared_from_this());
    const bool filled = !adUnitId_.empty() && network.DrawFill();
    const std::string message = adUnitId_.empty() ? "Invalid ad unit ID" : "No fill";
    std::weak_ptr<BannerView> weak = weak_from_this();
    network.Post(network.DrawLatency(), [weak, ticket, filled, message] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->mutex_);
            if (self->destroyed_ || ticket != self->ticket_) return;
            self->loaded_ = self->loaded_ || filled;
        }
        if (filled) {
            self->OnAdLoaded.Raise();
        } else {
            self->OnAdFailedToLoad.Raise(message);
        }
    });
}

void BannerView::Show() {
    std::lock_guard lock(mutex_);
    hidden_ = false;
}

void BannerView::Hide() {
    std::lock_guard lock(mutex_);
    hidden_ = true;
}

void BannerView::Destroy() {
    {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
        loaded_ = false;
        ++ticket_;
    }
    if (BannerPlaceholder* strip = strip_.get()) Object::Destroy(strip->gameObject());
    strip_ = nullptr;
}

void BannerView::Click() {
    std::weak_ptr<BannerView> weak = weak_from_this();
    AdNetwork::Get().Post(0, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->OnAdOpening.Raise();
        self->OnAdLeavingApplication.Raise();
    });
}
