/*
 * Keeps the state of one banner and leaves the drawing to a strip that polls it. Show and Hide
 * only set a flag, which the strip picks up in its next LateUpdate.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerPlaceholder.h"

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    return std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    // One strip serves every later load. shared_from_this needs a shared owner, which Create
    // provides.
    if (!strip_) strip_ = BannerPlaceholder::Open(shared_from_this());
    loads_.Start("banner", adUnitId_, request, true, {weak_from_this(), &OnAdLoaded, &OnAdFailedToLoad});
}

void BannerView::Show() { hidden_ = false; }

void BannerView::Hide() { hidden_ = true; }

void BannerView::Destroy() {
    // Set first, so LoadAd refuses from here on.
    destroyed_ = true;
    loads_.Cancel();
    if (BannerPlaceholder* strip = strip_.get()) Object::Destroy(strip->gameObject());
    strip_ = nullptr;
}

void BannerView::Click() {
    // Held weakly, so a queued click neither keeps the banner alive nor touches one that is gone.
    std::weak_ptr<BannerView> weak = weak_from_this();
    AdNetwork::Get().Post(0, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->OnAdOpening.Raise();
        self->OnAdLeavingApplication.Raise();
    });
}
