#pragma once
// A banner ad strip for one ad unit, of a size and at a screen edge. LoadAd
// asks the network for an ad (answered on its worker thread, like every SDK
// event); the strip (BannerPlaceholder) shows once an ad has loaded, unless
// the banner is hidden. Destroy takes the strip away for good.
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/AdEvent.h"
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
    bool loaded() const;
    bool hidden() const;
    bool destroyed() const;
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // A press on the strip: the ad opens and the application is left, as on a phone.
    void Click();

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    const std::string adUnitId_;
    const AdSize size_;
    const AdPosition position_;
    mutable std::mutex mutex_;
    unsigned long long ticket_ = 0;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    Ref<BannerPlaceholder> strip_;  // main thread only
};
