#pragma once
// A banner ad strip for one ad unit, of a size and at a screen edge. LoadAd
// asks the network for an ad (answered on its worker thread, like every SDK
// event, see AdLoads); the strip (BannerPlaceholder) shows once an ad has
// loaded, unless the banner is hidden. Destroy takes the strip away for good,
// and a destroyed banner asks for nothing more.
#include <atomic>
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdLoads.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/object/Ref.h"

class BannerPlaceholder;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    ~BannerView();

    AdEvent<> OnAdLoaded;
    AdEvent<std::string> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    // Read by the strip each frame (main thread), written by the network's answers.
    bool loaded() const { return loads_.loaded(); }
    bool hidden() const { return hidden_; }
    bool destroyed() const { return destroyed_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // A press on the strip: the ad opens and the application is left, as on a phone.
    void Click();

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    AdLoads loads_;
    std::atomic<bool> hidden_ = false;
    std::atomic<bool> destroyed_ = false;
    Ref<BannerPlaceholder> strip_;  // main thread only
};
