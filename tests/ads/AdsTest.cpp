// The ad controller on the engine loop: the units it uses and what every
// request carries, the interstitial countdown on game time, the rewarded video
// and its reward, no fill, and the hand-over of SDK events to the main thread.
#include <gmock/gmock.h>

#include <thread>

#include "ads/AdFixture.h"
#include "ads/Ads.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/scene/SceneManager.h"

// Loads a one-object scene holding the ad controller, steps the engine and checks the controller's
// flags, its log lines and the requests the network received. A rewarded video is requested at
// start, an interstitial when its countdown runs out, and a banner when asked for. Answers take
// the fixture's latency, are raised on the network's thread and wait in the controller's queue
// until a later frame handles them. Tests therefore step past both the latency and the hand-over
// before reading the flags. Log lines are compared as whole strings, so their exact wording is
// part of what is tested.
class AdsTest : public AdFixture {
protected:
    // Writes the scene with the given mode and interval (in seconds) spliced into the JSON, then
    // runs one frame so the controller has started and sent its first rewarded request. The
    // returned pointer is not owning: it is good only until the engine or the controller's object
    // is destroyed.
    Ads* Start(bool testMode = true, int interval = 2) {
        const auto file = WriteFile("Ads.json", R"({"objects": [{"name": "Managers", "components": [{"type": "Ads",
            "testMode": )" + std::string(testMode ? "true" : "false") +
                                                     R"(, "activateInterstitial": true, "activateRewarded": true,
            "interstitialInterval": )" + std::to_string(interval) +
                                                     R"(, "androidInterstitialID": "own-i", "androidBannerID": "own-b",
            "androidRewardedID": "own-r"}]}]})");
        engine->LoadSceneNow(file, "Ads", -1);
        Frames(1);
        return Ads::Instance.get();
    }
};

TEST_F(AdsTest, TestModeUsesThePublishedTestUnitsAndEveryRequestAsksForNonPersonalisedTestAds) {
    struct Case {
        bool testMode;
        const char* interstitial;
        const char* rewarded;
        const char* banner;
    };
    for (const Case& c : {Case{true, Ads::kTestInterstitialUnit, Ads::kTestRewardedUnit, Ads::kTestBannerUnit},
                          Case{false, "own-i", "own-r", "own-b"}}) {
        SCOPED_TRACE(c.testMode ? "test mode" : "own units");
        // The old engine goes before the new one is built; a plain assignment would construct the
        // second while the first still existed. Together with the cleared log this lets each case
        // start its counts from nothing.
        engine.reset();
        engine = std::make_unique<Engine>();
        Log::Clear();
        Ads* ads = Start(c.testMode, 1);
        ASSERT_NE(ads, nullptr);
        EXPECT_THAT(Log::Lines(), ::testing::IsSupersetOf({"Ads module Instatiated", "Ads module Started",
                                                            "Interstitial timer system started", "Rewarded Requested"}));
        // The interval is 1 s, so 61 frames run the countdown out and send the interstitial
        // request. That fixes the order checked below: rewarded, interstitial, banner.
        Seconds(1);
        ads->ShowBanner();
        const auto received = AdNetwork::Get().ReceivedRequests();
        ASSERT_EQ(received.size(), 3u);
        EXPECT_EQ(received[0].format, "rewarded");
        EXPECT_EQ(received[0].adUnitId, c.rewarded);
        EXPECT_EQ(received[1].format, "interstitial");
        EXPECT_EQ(received[1].adUnitId, c.interstitial);
        EXPECT_EQ(received[2].format, "banner");
        EXPECT_EQ(received[2].adUnitId, c.banner);
        for (const auto& r : received) {
            // Compares the whole map, so an additional extra would fail as well as a missing one.
            EXPECT_EQ(r.request.extras(), (std::map<std::string, std::string>{{"npa", "1"}}));
            ASSERT_EQ(r.request.testDevices().size(), 1u);
            EXPECT_THAT(r.request.testDevices()[0], ::testing::MatchesRegex("[0-9A-F]{32}"));
        }
    }
}

TEST_F(AdsTest, TheInterstitialCountdownRunsOnGameTimeAndRestartsWhenTheAdCloses) {
    Ads* ads = Start(true, 2);
    Seconds(1);
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->canShowInterstitial);
    EXPECT_EQ(Shown(), nullptr) << "before the countdown has run out nothing shows";

    Time::SetTimeScale(0);
    // Taken with roughly one of the two seconds left, so a countdown running on unscaled time
    // would finish within the 5 s wait.
    const float left = ads->timeToRequestInterstitial;
    Seconds(5);
    EXPECT_FLOAT_EQ(ads->timeToRequestInterstitial, left) << "a paused game does not count";
    EXPECT_TRUE(ads->counting);
    Time::SetTimeScale(1);

    // Brings game time to about 2.15 s. The request went out at 2 s and its answer takes another
    // 0.5 s, so the ad is allowed but not yet loaded when the next show is tried.
    Seconds(1.1f);
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_FALSE(ads->counting);
    EXPECT_THAT(Log::Lines(), ::testing::IsSupersetOf({"Interstitial Requested", "Interstitial can be shown"}));
    ads->ShowInterstitial();
    EXPECT_EQ(Shown(), nullptr) << "allowed, but not loaded yet";

    Seconds(kLatency);
    EXPECT_TRUE(ads->interstitialIsLoaded_);
    EXPECT_TRUE(Logged("Interstitial LOADED!"));
    EXPECT_TRUE(Logged("HandleInterstitialLoaded event received"));
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_NE(Shown(), nullptr);
    EXPECT_TRUE(Logged("Interstitial SHOWN!"));
    EXPECT_FALSE(ads->interstitialIsLoaded_);
    EXPECT_TRUE(ads->canShowInterstitial) << "allowed until the ad closes";

    // With the frame above this makes about 3.03 s, just past the ad's 3 s, so the close has been
    // handled and few frames have counted since.
    Seconds(3);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(Logged("HandleInterstitialOpened event received"));
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
    EXPECT_TRUE(ads->counting);
    EXPECT_FALSE(ads->canShowInterstitial);
    // The tolerance of 0.05 s is three frames, for those already counted off since the close.
    EXPECT_NEAR(ads->timeToRequestInterstitial, 2, 0.05) << "a new full interval from the close";
    ads->ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr) << "one interstitial per countdown";

    Seconds(2.1f);
    // Exactly one, because the first request had no earlier ad to replace.
    EXPECT_EQ(Count("Interstitial DISTROYED!"), 1) << "the next request replaces the shown ad";
}

TEST_F(AdsTest, SdkEventsAreQueuedOnTheWorkerThreadAndHandledOnTheMainThread) {
    Ads* ads = Start();
    // Atomic because the handler writes it on the network's thread and the test reads it here.
    std::atomic<std::thread::id> raisedOn{};
    RewardBasedVideoAd::Instance().OnAdLoaded.Subscribe([&] { raisedOn = std::this_thread::get_id(); });
    // The frame in which the answer falls due: the network raises it at the end of the
    // frame, so the controller has only queued it.
    Frames(static_cast<int>(kLatency * 60) - 3);
    EXPECT_EQ(ads->pendingEvents(), 0u);
    while (ads->pendingEvents() == 0 && Time::frameCount() < 120) Frames(1);
    // The loop also ends at frame 120, so this tells a queued event from one that did not come.
    ASSERT_EQ(ads->pendingEvents(), 1u);
    EXPECT_NE(raisedOn.load(), std::this_thread::get_id());
    EXPECT_FALSE(Logged("HandleRewardBasedVideoLoaded event received")) << "nothing handled off the main thread";
    // One more frame empties the queue on the main thread, and only then do the log line and the
    // loaded flag appear.
    Frames(1);
    EXPECT_EQ(ads->pendingEvents(), 0u);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(ads->rewardedIsLoaded_);
    EXPECT_TRUE(Logged("Rewarded LOADED!"));
}

TEST_F(AdsTest, ARewardedVideoClosedEarlyPaysNothingAndTheNextOneIsRequestedWhenOneCloses) {
    Ads* ads = Start();
    ads->ShowRewardBasedVideo();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr) << "asking before a video has loaded does nothing";
    EXPECT_FALSE(Logged("Rewarded SHOWN!"));

    Seconds(kLatency);
    ads->ShowRewardBasedVideo();
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    // Showing clears both flags. A requested flag left set would block the request that follows
    // the close.
    EXPECT_FALSE(ads->rewardedRequested_);
    EXPECT_FALSE(ads->rewardedIsLoaded_);
    Seconds(1);
    ClickClose();
    Frames(2);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(Count("HandleRewardBasedVideoStarted event received"), 1);
    // Matches on part of the line, so a reward of whatever amount or type would be caught.
    for (const auto& line : Log::Lines()) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Rewarded event")));
    // One request at the start and one at the close; the full viewing below adds the third.
    EXPECT_EQ(Count("Rewarded Requested"), 2) << "the next video is asked for when one closes";

    Seconds(kLatency);
    ads->ShowRewardBasedVideo();
    Seconds(3.2f);
    EXPECT_EQ(Count("HandleRewardBasedVideoRewarded event received for 1 Hint"), 1);
    EXPECT_EQ(Count("HandleRewardBasedVideoClosed event received"), 2);
    EXPECT_EQ(Count("Rewarded Requested"), 3);
}

TEST_F(AdsTest, WithNoFillTheFailuresAreLoggedAndNeitherFormatTriesAgain) {
    // Set before the controller starts, because the rewarded request goes out in its first frame.
    MobileAds::Simulation().fillRate = 0;
    Ads* ads = Start(true, 1);
    // 1 s of countdown plus 0.5 s of latency puts the interstitial's failure at about 1.5 s, and
    // this runs to 1.6 s.
    Seconds(1.1f + kLatency);
    EXPECT_TRUE(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(Logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(ads->rewardedRequested_) << "stays set, so nothing is asked again";
    // The countdown restarts on a close, and a failed load has nothing to close, so permission
    // stays on and no second request follows.
    EXPECT_TRUE(ads->canShowInterstitial);
    EXPECT_FALSE(ads->counting);
    ads->ShowRewardBasedVideo();
    ads->ShowInterstitial();
    // Even a direct call is refused while the requested flag is set.
    ads->RequestRewardBasedVideo();
    // Five times the interval, long enough for a restarted countdown to have sent more requests.
    Seconds(5);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Count("Rewarded Requested"), 1);
    EXPECT_EQ(Count("Interstitial Requested"), 1);
}

TEST_F(AdsTest, AnEventForAControllerThatHasGoneDoesNothing) {
    Ads* ads = Start();
    // Few enough frames that the rewarded load is still out when the controller is destroyed.
    Frames(5);
    Object::Destroy(ads->gameObject());
    Seconds(kLatency);
    EXPECT_FALSE(Logged("HandleRewardBasedVideoLoaded event received"));
    EXPECT_FALSE(Ads::Instance);
    // Shows that the answer did come, so the missing log line is due to the controller being gone
    // and not to a load that was never answered.
    EXPECT_TRUE(RewardBasedVideoAd::Instance().IsLoaded()) << "the SDK answered all the same";
}
