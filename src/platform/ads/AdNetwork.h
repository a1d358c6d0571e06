#pragma once
// The stand-in for the mobile ad network and its SDK's background machinery.
// It owns one worker thread: ad loads, shows and closes are answered there,
// after a simulated network latency, and the SDK's events are raised there,
// as a real SDK raises them off the game's main thread. Whether a request is
// filled is drawn from the simulation's fill rate.
//
// The network is an engine system, made on first use (MobileAds::Initialize
// or the first ad object) and ended with the engine, which joins the worker.
// With the stepped clock it advances by the unscaled frame time at the end of
// every frame and waits there until every answer due by then has been raised.
//
// A web page has no threads (not without cross-origin isolation): there the
// network has no worker, and the answers due by the end of a frame are raised
// at that frame's end, on the game's thread, in the same order.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSimulation.h"
#include "platform/core/EngineSystem.h"

class RewardBasedVideoAd;

class AdNetwork : public EngineSystem {
public:
    // One request as the network received it, for checks of what the game asks for.
    struct ReceivedRequest {
        std::string format;  // "interstitial", "rewarded" or "banner"
        std::string adUnitId;
        AdRequest request;
    };

    explicit AdNetwork(const AdSimulation& simulation);
    ~AdNetwork() override;

    // The engine's network, made with MobileAds::Simulation() when there is none yet.
    static AdNetwork& Get();
    // The engine's network, or null.
    static AdNetwork* Current();

    const AdSimulation& simulation() const { return simulation_; }
    // Seconds on the network's clock.
    double Now() const;

    // Runs `task` on the worker thread `delay` seconds from now; tasks due at the
    // same time run in the order they were posted.
    void Post(double delay, std::function<void()> task);
    // A latency and a fill decision for one request (any thread).
    double DrawLatency();
    bool DrawFill();
    void Receive(ReceivedRequest request);
    std::vector<ReceivedRequest> ReceivedRequests() const;

    // The worker's thread; the default id where there is no worker (the web).
    std::thread::id workerId() const { return worker_.get_id(); }
    // The SDK's one shared rewarded-video object.
    const std::shared_ptr<RewardBasedVideoAd>& sharedRewardedVideo() const { return rewarded_; }

    // Stepped clock: the frame's time passes and its answers are raised before this returns.
    void EndOfFrame() override;
    // Blocks until no task is due and none is running (tests, and the stepped clock);
    // without a worker, runs the due ones itself.
    void WaitIdle();

private:
    struct Task {
        double due;
        unsigned long long order;
        std::function<void()> run;
    };

    void WorkerLoop();
    // Runs the earliest due task, unlocked while it runs; false when none is due.
    bool RunNextDueLocked(std::unique_lock<std::mutex>& lock);
    bool HasDueTaskLocked() const;
    double NowLocked() const;

    const AdSimulation simulation_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Task> tasks_;
    unsigned long long nextOrder_ = 0;
    bool running_ = false;
    bool stop_ = false;
    double steppedNow_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::mt19937 random_;
    std::vector<ReceivedRequest> received_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
    std::thread worker_;
};
