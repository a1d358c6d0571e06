// The stand-in ad SDK: answers after the simulated latency on its worker
// thread, fill and no fill, dropped answers, the full-screen placeholder and
// what a rewarded video pays.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "ads/AdFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerPlaceholder.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/object/Transform.h"
#include "platform/ui/Text.h"

namespace {
// What a handler saw, written on the network's thread and read on the test's.
struct Journal {
    // Guards both vectors: handlers append on the network's thread while the test reads, so access
    // goes through the methods below.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Both pushes happen under one lock, so entry i of threads is the thread that raised event i.
    void Add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so a matcher can walk it while the worker adds more.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex);
        return threads;
    }
};

// The handlers hold the journal by reference, so it has to be alive whenever the ad raises an
// event. These four events are common to interstitials and rewarded videos; the rewarded test
// subscribes to its two extra ones itself.
void Watch(FullScreenAd& ad, Journal& journal) {
    ad.OnAdLoaded.Subscribe([&] { journal.Add("loaded"); });
    ad.OnAdFailedToLoad.Subscribe([&](std::string m) { journal.Add("failed: " + m); });
    ad.OnAdOpening.Subscribe([&] { journal.Add("opened"); });
    ad.OnAdClosed.Subscribe([&] { journal.Add("closed"); });
}
}  // namespace

class AdNetworkTest : public AdFixture {};

TEST_F(AdNetworkTest, ALoadIsAnsweredOnTheNetworkThreadOnceTheLatencyHasPassed) {
    auto ad = InterstitialAd::Create("unit-1");
    Journal journal;
    Watch(*ad, journal);
    ad->LoadAd(AdRequest::Builder().AddExtra("npa", "1").AddTestDevice("00FF").Build());
    // 0.5 s is 30 frames at 60 a second, so 28 frames stop just short of the answer and the 3
    // below go just past it.
    Frames(static_cast<int>(kLatency * 60) - 2);
    EXPECT_TRUE(journal.Events().empty()) << "no answer before the latency";
    EXPECT_FALSE(ad->IsLoaded());
    Frames(3);
    ASSERT_THAT(journal.Events(), ::testing::ElementsAre("loaded"));
    EXPECT_TRUE(ad->IsLoaded());
    const std::thread::id raisedOn = journal.Threads()[0];
    EXPECT_NE(raisedOn, std::this_thread::get_id()) << "SDK events never come on the main thread";
    EXPECT_EQ(raisedOn, AdNetwork::Get().workerId());

    // The network keeps what it was sent, which shows that the extras and test devices set on the
    // builder arrive unchanged.
    const auto received = AdNetwork::Get().ReceivedRequests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].format, "interstitial");
    EXPECT_EQ(received[0].adUnitId, "unit-1");
    EXPECT_EQ(received[0].request.extras().at("npa"), "1");
    EXPECT_THAT(received[0].request.testDevices(), ::testing::ElementsAre("00FF"));
}

TEST_F(AdNetworkTest, WithNoFillEveryLoadFailsWithTheNetworksMessageAndShowDoesNothing) {
    MobileAds::Simulation().fillRate = 0;
    auto ad = InterstitialAd::Create("unit-1");
    auto nameless = InterstitialAd::Create("");
    // One journal per ad, because the two loads fail with different messages and a shared list
    // would not tell whose failure came first.
    Journal journal, namelessJournal;
    Watch(*ad, journal);
    Watch(*nameless, namelessJournal);
    ad->LoadAd(AdRequest{});
    nameless->LoadAd(AdRequest{});
    Seconds(kLatency);
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("failed: No fill"));
    EXPECT_THAT(namelessJournal.Events(), ::testing::ElementsAre("failed: Invalid ad unit ID"));
    ad->Show();
    // Two frames give a placeholder time to appear, had the show opened one.
    Frames(2);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("failed: No fill")) << "a show with nothing loaded is ignored";
}

TEST_F(AdNetworkTest, AnAnswerForAnAdDestroyedOrLoadedAgainMeanwhileIsDropped) {
    auto destroyed = InterstitialAd::Create("unit-1");
    auto reloaded = InterstitialAd::Create("unit-2");
    Journal destroyedJournal, reloadedJournal;
    Watch(*destroyed, destroyedJournal);
    Watch(*reloaded, reloadedJournal);
    destroyed->LoadAd(AdRequest{});
    reloaded->LoadAd(AdRequest{});
    // After 10 of the 30 frames both loads are still out, so the destroy and the second load
    // overtake an answer that is yet to come.
    Frames(10);
    destroyed->Destroy();
    reloaded->LoadAd(AdRequest{});
    // The second load falls due around frame 40 and this wait ends at frame 41. The first load's
    // answer was due around frame 30, so if it were not dropped the journal would hold two
    // entries.
    Seconds(kLatency);
    EXPECT_TRUE(destroyedJournal.Events().empty());
    EXPECT_FALSE(destroyed->IsLoaded());
    EXPECT_THAT(reloadedJournal.Events(), ::testing::ElementsAre("loaded")) << "only the second load is answered";

    // An ad object dropped by the game while its load is out is simply gone.
    auto dropped = InterstitialAd::Create("unit-3");
    dropped->LoadAd(AdRequest{});
    dropped.reset();
    // Nothing is asserted afterwards: the check is that the due time passes without the answer
    // touching the released object.
    Seconds(kLatency);
}

TEST_F(AdNetworkTest, AShownAdCoversTheGameCountsDownOnUnscaledTimeAndClosesItself) {
    auto ad = InterstitialAd::Create("unit-1");
    Journal journal;
    Watch(*ad, journal);
    ad->LoadAd(AdRequest{});
    Seconds(kLatency);
    Time::SetTimeScale(0);  // an ad runs while the game stands still
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "showing uses the ad up";
    Frames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_TRUE(AdPlaceholder::IsAnyOpen());
    // The text belongs to the placeholder, so this pointer may be read only while the ad is still
    // open.
    auto* countdown = Shown()->gameObject()->transform()->Find("Countdown")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(countdown->text, "Advertisement \u2014 closes in 3 s");
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("loaded", "opened"));
    // 91 frames leave about 1.5 of the 3 seconds, which the countdown rounds up to 2. The next 91
    // bring the total to about 3.05 s, just past the end.
    Seconds(1.5f);
    EXPECT_EQ(countdown->text, "Advertisement \u2014 closes in 2 s");
    Seconds(1.5f);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("loaded", "opened", "closed"));
    // The open flag is checked one frame after the placeholder has gone, so it may lag behind the
    // object by that much.
    Frames(1);
    EXPECT_FALSE(AdPlaceholder::IsAnyOpen());
}

TEST_F(AdNetworkTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    EXPECT_EQ(&video, &RewardBasedVideoAd::Instance()) << "one shared object";
    Journal journal;
    Watch(video, journal);
    video.OnAdStarted.Subscribe([&] { journal.Add("started"); });
    video.OnAdRewarded.Subscribe([&](Reward r) { journal.Add("rewarded " + std::to_string(r.Amount) + " " + r.Type); });

    // The shared video object takes its unit with each load, whereas an interstitial is given one
    // when created.
    video.LoadAd(AdRequest{}, "rewarded-unit");
    Seconds(kLatency);
    video.Show();
    // About 1 s of the 3 s video, so the click on the close button comes well before the reward is
    // due.
    Seconds(1);
    ClickClose();
    Frames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("loaded", "opened", "started", "closed"))
        << "closed early: no reward";

    video.LoadAd(AdRequest{}, "rewarded-unit");
    Seconds(kLatency);
    video.Show();
    Seconds(3.1f);
    // The journal is not cleared between the two viewings, so the first four entries are those of
    // the video closed early. The order matters too: the reward comes before the close. The amount
    // prints as 1.000000 because std::to_string writes six decimals for a floating-point value.
    EXPECT_THAT(journal.Events(), ::testing::ElementsAre("loaded", "opened", "started", "closed", "loaded", "opened",
                                                         "started", "rewarded 1.000000 Hint", "closed"));
}

TEST_F(AdNetworkTest, ABannerStripShowsOnceLoadedAndFollowsHideAndDestroy) {
    auto banner = BannerView::Create("banner-unit", AdSize::SmartBanner(), AdPosition::Bottom);
    banner->LoadAd(AdRequest{});
    Frames(2);
    auto* strip = GameObject::FindObjectOfType<BannerPlaceholder>();
    ASSERT_NE(strip, nullptr);
    // Visibility is read from the strip's first child, since that is what gets switched on and off
    // while the strip itself stays in the scene.
    GameObject* shown = strip->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(shown->activeSelf()) << "nothing to show before the ad has loaded";
    Seconds(kLatency);
    EXPECT_TRUE(shown->activeSelf());
    banner->Hide();
    Frames(1);
    EXPECT_FALSE(shown->activeSelf());
    // Showing again needs no new load: the banner keeps its ad while hidden.
    banner->Show();
    Frames(1);
    EXPECT_TRUE(shown->activeSelf());
    banner->Destroy();
    Frames(2);
    EXPECT_EQ(GameObject::FindObjectOfType<BannerPlaceholder>(), nullptr);
}

// On the realtime clock the worker thread waits on wall time, as on a phone.
TEST_F(AdNetworkTest, OnTheRealtimeClockAnswersComeInWallTime) {
    AdSimulation& simulation = MobileAds::Simulation();
    simulation.steppedClock = false;
    simulation.minLatency = 0.01;
    simulation.maxLatency = 0.03;
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    // Atomic because the handlers count up on the worker thread while the loop below reads on the
    // test's thread.
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i) {
        ads.push_back(InterstitialAd::Create("unit-" + std::to_string(i)));
        ads.back()->OnAdLoaded.Subscribe([&] { ++answered; });
        ads.back()->LoadAd(AdRequest{});
    }
    // An upper bound, so a lost answer fails the count below instead of hanging the test. With
    // latencies of 10 to 30 ms the loop normally ends long before it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (answered < 8 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        // Frames alone do not make these answers due; the short sleep lets wall time pass between
        // them.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answered, 8);
    for (const auto& ad : ads) EXPECT_TRUE(ad->IsLoaded());
}

// A replay or a monkey run must play the same every time, ad answers included:
// with no seed of its own the network then takes a fixed one, not a drawn one.
TEST_F(AdNetworkTest, InARepeatableRunTheFillAndLatencyDrawsComeOutTheSameEveryTime) {
    AdSimulation& simulation = MobileAds::Simulation();
    // Zero stands for no seed of its own, replacing the fixture's 7, which would make the draws
    // repeat anyway.
    simulation.seed = 0;
    simulation.minLatency = 0.3;
    simulation.maxLatency = 1.2;
    simulation.fillRate = 0.5;
    Time::MakeRepeatable();  // for the rest of this process, as in the game's repeatable runs
    // Each call builds a new network, so both sequences start from the first draw.
    auto draws = [&] {
        AdNetwork network(simulation);
        std::vector<double> out;
        // Packs two draws into one number: latencies stay within 0.3 to 1.2, so 0.8 means no fill
        // and 10.8 the same latency with a fill. A change in either draw shows up in the
        // comparison.
        for (int i = 0; i < 16; ++i) out.push_back(network.DrawLatency() + (network.DrawFill() ? 10 : 0));
        return out;
    };
    EXPECT_EQ(draws(), draws());
}
