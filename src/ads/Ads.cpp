/*
 * Runs the banner, interstitial and rewarded adverts through the ad SDK and fits them to the
 * game's timing. Start picks the unit ids, starts the SDK and its mediated networks, subscribes to
 * the rewarded video and begins the interstitial countdown; Update then runs queued events, counts
 * down and requests the interstitial. Listen ties an SDK event to a handler and records how to
 * undo it, and Forget and OnDestroy do the undoing. An interstitial goes round from countdown to
 * request, show, close and countdown again, while a rewarded video is requested at start and again
 * on closing.
 */
#include "ads/Ads.h"

#include <charconv>

#include "BuildSettings.h"
#include "level/GameManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/PrimaryMediatedNetwork.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/ads/SecondaryMediatedNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/schema/Schema.h"
#include "platform/text/FloatChars.h"

void Ads::Describe(Schema<Ads>& s) {
    s.Field("testMode", &Ads::testMode);
    s.Field("activateInterstitial", &Ads::activateInterstitial);
    s.Field("activateRewarded", &Ads::activateRewarded);
    s.Field("interstitialInterval", &Ads::interstitialInterval);
    s.Field("androidInterstitialID", &Ads::androidInterstitialID);
    s.Field("androidBannerID", &Ads::androidBannerID);
    s.Field("androidRewardedID", &Ads::androidRewardedID);
    s.Field("interstitialUnit", &Ads::interstitialUnit);
    s.Field("bannerUnit", &Ads::bannerUnit);
    s.Field("rewardedUnit", &Ads::rewardedUnit);
    s.Field("timeToRequestInterstitial", &Ads::timeToRequestInterstitial);
    s.Field("counting", &Ads::counting);
    s.Field("canShowInterstitial", &Ads::canShowInterstitial);
    s.Field("FirstTimeLaunched", &Ads::FirstTimeLaunched);
    s.Field("interstitialRequested_", &Ads::interstitialRequested_);
    s.Field("interstitialIsLoaded_", &Ads::interstitialIsLoaded_);
    s.Field("rewardedRequested_", &Ads::rewardedRequested_);
    s.Field("rewardedIsLoaded_", &Ads::rewardedIsLoaded_);
    s.Operation("ShowInterstitial", &Ads::ShowInterstitial);
    s.Operation("ShowRewardBasedVideo", &Ads::ShowRewardBasedVideo);
    s.Operation("RequestRewardBasedVideo", &Ads::RequestRewardBasedVideo);
    s.Operation("InitInterstitialSystem", &Ads::InitInterstitialSystem);
    s.Operation("ShowBanner", &Ads::ShowBanner);
    s.Operation("HideBanner", &Ads::HideBanner);
    s.Operation("DestroyBanner", &Ads::DestroyBanner);
    s.Operation("DestroyInterstitial", &Ads::DestroyInterstitial);
    s.Operation("MonitorRequestedAds", &Ads::MonitorRequestedAds);
    s.Operation("RequestInterstitial", &Ads::RequestInterstitial);
}

Ads::Ads()
    : androidInterstitialID(BuildSettings::kAdInterstitialId),
      androidBannerID(BuildSettings::kAdBannerId),
      androidRewardedID(BuildSettings::kAdRewardedId) {}

// ---------------------------------------------------------------- main-thread hand-over

template <class Owner, class... A>
void Ads::Listen(const std::shared_ptr<Owner>& owner, AdEvent<A...>& event, void (Ads::*handler)(A...)) {
    // The callback may outlive this component, so it holds only weak references: to the queue, and
    // to the token that tells whether the component is still there. The raw self pointer is used
    // only after the token has been checked, which happens on the main thread when the work runs,
    // not when it is posted.
    std::weak_ptr<MainThreadQueue> queue = events_;
    std::weak_ptr<ObjectAlive> alive = AliveToken();
    Ads* self = this;
    const int id = event.Subscribe([queue, alive, self, handler](A... args) {
        // On the SDK's worker thread: only queue the handler.
        if (auto q = queue.lock()) {
            q->Post([alive, self, handler, args...] {
                if (!alive.expired()) (self->*handler)(args...);
            });
        }
    });
    // The event is a member of owner, so the unsubscribe function holds a shared pointer to owner
    // and the reference stays valid until the subscription is dropped. The raw owner pointer
    // beside it is only the key that Forget compares.
    std::shared_ptr<Owner> keep = owner;
    subscriptions_.push_back({owner.get(), [keep, &event, id] { event.Unsubscribe(id); }});
}

void Ads::Forget(const void* owner) {
    // The predicate unsubscribes as it goes, which works because erase_if tests each entry exactly
    // once. The call has to come before the entry is erased, as erasing it also lets go of the
    // object that holds the event. Handlers already queued are not withdrawn and still run at the
    // next Drain.
    std::erase_if(subscriptions_, [owner](Subscription& s) {
        if (s.owner != owner) return false;
        s.unsubscribe();
        return true;
    });
}

AdRequest Ads::NewRequest() const {
    // The "npa" extra asks the ad SDK for non-personalised ads, in line with the refused consent
    // that Start gives the mediated networks. All three kinds of advert load with this request.
    return AdRequest::Builder().AddExtra("npa", "1").AddTestDevice(BuildSettings::kAdTestDevice).Build();
}

// ---------------------------------------------------------------- lifecycle

void Ads::Awake() {
    Instance = this;
    Log::Write("Ads module Instatiated");
}

void Ads::Start() {
    // The ids are copied once here, and later requests read the copies. Changing testMode or an
    // android id after Start therefore has no effect on them.
    if (testMode) {
        interstitialUnit = kTestInterstitialUnit;
        bannerUnit = kTestBannerUnit;
        rewardedUnit = kTestRewardedUnit;
    } else {
        interstitialUnit = androidInterstitialID;
        bannerUnit = androidBannerID;
        rewardedUnit = androidRewardedID;
    }
    MobileAds::SetiOSAppPauseOnBackground(true);
    MobileAds::Initialize([](const MobileAds::InitializationStatus&) {});

    // Consent is refused for both mediated networks before PrimaryMediatedNetwork starts, so it
    // has the answer when it initializes.
    PrimaryMediatedNetwork::SetHasUserConsent(false);
    SecondaryMediatedNetwork::MetaData privacy{"privacy", {}};
    privacy.Set("gdpr.consent", "false");
    SecondaryMediatedNetwork::SetMetaData(privacy);
    PrimaryMediatedNetwork::Initialize();

    if (activateRewarded) {
        // The SDK hands out one shared rewarded video, so its events are subscribed once here, not
        // per object as for the interstitial and the banner. With activateRewarded off,
        // rewardBasedVideo stays null, and the request, show and monitor code skips it. The raw
        // pointer is kept valid by the shared pointers that Listen stores.
        const auto& shared = AdNetwork::Get().sharedRewardedVideo();
        rewardBasedVideo = shared.get();
        Listen(shared, shared->OnAdLoaded, &Ads::HandleRewardBasedVideoLoaded);
        Listen(shared, shared->OnAdFailedToLoad, &Ads::HandleRewardBasedVideoFailedToLoad);
        Listen(shared, shared->OnAdOpening, &Ads::HandleRewardBasedVideoOpened);
        Listen(shared, shared->OnAdStarted, &Ads::HandleRewardBasedVideoStarted);
        Listen(shared, shared->OnAdRewarded, &Ads::HandleRewardBasedVideoRewarded);
        Listen(shared, shared->OnAdClosed, &Ads::HandleRewardBasedVideoClosed);
        Listen(shared, shared->OnAdLeavingApplication, &Ads::HandleRewardBasedVideoLeftApplication);
    }
    Log::Write("Ads module Started");
    InitInterstitialSystem();
    if (activateRewarded) RequestRewardBasedVideo();
}

void Ads::Update() {
    // Drained before the countdown so that a close event counts from this very frame: with an
    // interval of 60 and a frame of 0.02 s, the handler sets 60 and the lines below leave 59.98.
    events_->Drain();
    if (activateInterstitial && counting) {
        timeToRequestInterstitial -= Time::deltaTime();
        if (timeToRequestInterstitial <= 0) {
            RequestInterstitial();
            // This only says that the waiting time is over. The request has just gone out, so
            // ShowInterstitial still checks IsLoaded itself.
            canShowInterstitial = true;
            Log::Write("Interstitial can be shown");
            // Stops the countdown until HandleInterstitialClosed starts it again; left on, a new
            // interstitial would be requested every frame.
            counting = false;
        }
    }
    MonitorRequestedAds();
}

void Ads::OnDestroy() {
    for (Subscription& s : subscriptions_) s.unsubscribe();
    subscriptions_.clear();
}

// ---------------------------------------------------------------- interstitial

void Ads::InitInterstitialSystem() {
    if (!activateInterstitial) return;
    // FirstTimeLaunched turns true with the first set-up, so later calls only write the log line
    // and leave a running countdown alone.
    if (!FirstTimeLaunched) {
        counting = true;
        canShowInterstitial = false;
        FirstTimeLaunched = true;
        timeToRequestInterstitial = static_cast<float>(interstitialInterval);
    }
    Log::Write("Interstitial timer system started");
}

void Ads::MonitorRequestedAds() {
    // The load state is polled here, as the Loaded handlers only log. The IsLoaded_ flag keeps the
    // message from repeating every frame, and the show methods clear both flags for the next
    // round.
    if (rewardedRequested_ && !rewardedIsLoaded_ && rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardedIsLoaded_ = true;
        Log::Write("Rewarded LOADED!");
    }
    if (interstitialRequested_ && !interstitialIsLoaded_ && interstitial && interstitial->IsLoaded()) {
        interstitialIsLoaded_ = true;
        Log::Write("Interstitial LOADED!");
    }
}

void Ads::RequestInterstitial() {
    if (interstitial) {
        DestroyInterstitial();
        Log::Write("Interstitial DISTROYED!");
    }
    interstitial = InterstitialAd::Create(interstitialUnit);
    // Subscribed before LoadAd, so that no event of this load can be missed.
    Listen(interstitial, interstitial->OnAdLoaded, &Ads::HandleInterstitialLoaded);
    Listen(interstitial, interstitial->OnAdFailedToLoad, &Ads::HandleInterstitialFailedToLoad);
    Listen(interstitial, interstitial->OnAdOpening, &Ads::HandleInterstitialOpened);
    Listen(interstitial, interstitial->OnAdClosed, &Ads::HandleInterstitialClosed);
    Listen(interstitial, interstitial->OnAdLeavingApplication, &Ads::HandleInterstitialLeftApplication);
    interstitial->LoadAd(NewRequest());
    interstitialRequested_ = true;
    Log::Write("Interstitial Requested");
}

void Ads::DestroyInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    // Forget needs the pointer as its key, so it runs before reset. Without it the stored
    // subscriptions would keep the object alive.
    Forget(interstitial.get());
    interstitial.reset();
}

void Ads::ShowInterstitial() {
    if (!canShowInterstitial || !interstitial || !interstitial->IsLoaded()) return;
    interstitial->Show();
    Log::Write("Interstitial SHOWN!");
    interstitialIsLoaded_ = false;
    interstitialRequested_ = false;
}

// ---------------------------------------------------------------- rewarded video

void Ads::RequestRewardBasedVideo() {
    // rewardedRequested_ stays true from the request until the video is shown, so a repeated call
    // does nothing. ShowRewardBasedVideo clears it, which is what lets the request made on closing
    // go through.
    if (rewardedRequested_ || !rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(NewRequest(), rewardedUnit);
    rewardedRequested_ = true;
    Log::Write("Rewarded Requested");
}

void Ads::ShowRewardBasedVideo() {
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
    rewardBasedVideo->Show();
    Log::Write("Rewarded SHOWN!");
    rewardedIsLoaded_ = false;
    rewardedRequested_ = false;
}

// ---------------------------------------------------------------- banner

void Ads::ShowBanner() {
    // A banner is built anew on each call: after HideBanner the old view still exists with its
    // subscriptions, and this replaces it rather than showing it again.
    if (bannerView) DestroyBanner();
    bannerView = BannerView::Create(bannerUnit, AdSize::SmartBanner(), AdPosition::Bottom);
    Listen(bannerView, bannerView->OnAdLoaded, &Ads::HandleAdLoaded);
    Listen(bannerView, bannerView->OnAdFailedToLoad, &Ads::HandleFailedToReceiveAd);
    Listen(bannerView, bannerView->OnAdOpening, &Ads::HandleAdOpened);
    Listen(bannerView, bannerView->OnAdClosed, &Ads::HandleAdClosed);
    Listen(bannerView, bannerView->OnAdLeavingApplication, &Ads::HandleAdLeftApplication);
    bannerView->LoadAd(NewRequest());
    Log::Write("Banner SHOWN!");
}

void Ads::HideBanner() {
    if (bannerView) bannerView->Hide();
    Log::Write("Banner Hidden!");
}

void Ads::DestroyBanner() {
    if (bannerView) {
        bannerView->Destroy();
        Forget(bannerView.get());
        bannerView.reset();
    }
    Log::Write("Banner DISTROYED!");
}

// ---------------------------------------------------------------- handlers

void Ads::HandleAdLoaded() { Log::Write("HandleAdLoaded event received"); }
void Ads::HandleFailedToReceiveAd(std::string message) {
    Log::Write("HandleFailedToReceiveAd event received with message: " + message);
}
void Ads::HandleAdOpened() { Log::Write("HandleAdOpened event received"); }
void Ads::HandleAdClosed() { Log::Write("HandleAdClosed event received"); }
void Ads::HandleAdLeftApplication() { Log::Write("HandleAdLeftApplication event received"); }

void Ads::HandleInterstitialLoaded() { Log::Write("HandleInterstitialLoaded event received"); }
void Ads::HandleInterstitialFailedToLoad(std::string message) {
    Log::Write("HandleInterstitialFailedToLoad event received with message: " + message);
}
void Ads::HandleInterstitialOpened() { Log::Write("HandleInterstitialOpened event received"); }
void Ads::HandleInterstitialClosed() {
    Log::Write("HandleInterstitialClosed event received");
    // Starts the next round with the full interval. The ad object that was shown stays in place
    // until a new request replaces it.
    counting = true;
    canShowInterstitial = false;
    timeToRequestInterstitial = static_cast<float>(interstitialInterval);
}
void Ads::HandleInterstitialLeftApplication() { Log::Write("HandleInterstitialLeftApplication event received"); }

void Ads::HandleRewardBasedVideoLoaded() { Log::Write("HandleRewardBasedVideoLoaded event received"); }
void Ads::HandleRewardBasedVideoFailedToLoad(std::string message) {
    Log::Write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void Ads::HandleRewardBasedVideoOpened() { Log::Write("HandleRewardBasedVideoOpened event received"); }
void Ads::HandleRewardBasedVideoStarted() { Log::Write("HandleRewardBasedVideoStarted event received"); }
void Ads::HandleRewardBasedVideoClosed() {
    Log::Write("HandleRewardBasedVideoClosed event received");
    RequestRewardBasedVideo();
}

void Ads::HandleRewardBasedVideoRewarded(Reward reward) {
    char amount[32];
    const auto written = FloatChars::Write(amount, amount + sizeof amount, reward.Amount);
    // The amount is formatted only for the log; the payout below does not depend on it. The string
    // is built from the range up to written.ptr, so the buffer needs no terminating zero.
    Log::Write("HandleRewardBasedVideoRewarded event received for " + std::string(amount, written.ptr) + " " +
               reward.Type);
    if (GameManager* level = GameManager::Instance.get()) level->RealRewardUser();
}

void Ads::HandleRewardBasedVideoLeftApplication() {
    Log::Write("HandleRewardBasedVideoLeftApplication event received");
}
