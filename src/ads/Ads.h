#pragma once
// The one component that talks to the ad SDK: the banner, the interstitial
// shown on the return from a level once a countdown of game time has run out,
// and the rewarded video that pays out a level's hint. It lives on the
// persistent managers' object, so the menu and every level reach it through
// Instance (the last one created).
//
// The SDK raises its events on its own worker thread. Every handler below runs
// on the main thread: the SDK's callbacks only queue them, and the queue is
// drained at the start of this component's Update. An event whose controller
// has gone by then does nothing; the reward reaches the level through
// GameManager.Instance, which is empty once the level scene has gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/MainThreadQueue.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/Reward.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;

class Ads : public Component {
public:
    // The ad network's published test units, used in test mode.
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestRewardedUnit = "ca-app-pub-3940256099942544/5224354917";

    // Settings.
    bool testMode = true;               // the published test units instead of the game's own
    bool activateInterstitial = false;  // run the interstitial countdown
    bool activateRewarded = false;      // set up and request the rewarded video
    int interstitialInterval = 60;      // seconds of game time before an interstitial
    std::string androidInterstitialID;  // the game's own units (the build's, unless the scene says)
    std::string androidBannerID;
    std::string androidRewardedID;

    static inline Ref<Ads> Instance;

    // State.
    std::string interstitialUnit;  // the units in use, chosen at start
    std::string bannerUnit;
    std::string rewardedUnit;
    float timeToRequestInterstitial = 0;
    bool counting = false;
    bool canShowInterstitial = false;
    bool FirstTimeLaunched = false;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared object
    bool interstitialRequested_ = false;
    bool interstitialIsLoaded_ = false;
    bool rewardedRequested_ = false;
    bool rewardedIsLoaded_ = false;

    Ads();

    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void RequestRewardBasedVideo();
    void InitInterstitialSystem();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void DestroyInterstitial();
    void MonitorRequestedAds();
    void RequestInterstitial();

    // The SDK's events, on the main thread.
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(std::string message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(std::string message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(std::string message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(Reward reward);
    void HandleRewardBasedVideoLeftApplication();

    // Events queued by the SDK and not yet handled (tests).
    size_t pendingEvents() const { return events_->pending(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(Schema<Ads>& s);

private:
    AdRequest NewRequest() const;
    // Subscribes a handler that runs on the main thread; `owner` keeps the event's object.
    template <class Owner, class... A>
    void Listen(const std::shared_ptr<Owner>& owner, AdEvent<A...>& event, void (Ads::*handler)(A...));
    void Forget(const void* owner);

    std::shared_ptr<MainThreadQueue> events_ = std::make_shared<MainThreadQueue>();
    struct Subscription {
        const void* owner;
        std::function<void()> unsubscribe;
    };
    std::vector<Subscription> subscriptions_;
};
