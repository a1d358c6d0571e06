/*
 * Keeps a list of delayed callbacks and runs each when the network's clock reaches its due time.
 * Post adds a task from any thread; WorkerLoop, or WaitIdle where there is no worker, takes the
 * earliest due one through RunNextDueLocked. One mutex guards the list, the stepped time, the
 * random generator and the received requests, and it is released while a task runs, so a task may
 * post another. EndOfFrame moves the stepped clock and holds the frame until the due answers are
 * done.
 */
#include "platform/ads/AdNetwork.h"

#include <algorithm>

#include "platform/ads/MobileAds.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/UniformDraw.h"

namespace {
constexpr unsigned kRepeatableAdSeed = 20260101;
}  // namespace

AdNetwork::AdNetwork(const AdSimulation& simulation)
    : simulation_(simulation),
      start_(std::chrono::steady_clock::now()),
      // A repeatable run (a replay, the monkey) draws the same fills and latencies every time.
      random_(simulation.seed ? simulation.seed : Time::repeatable() ? kRepeatableAdSeed : std::random_device{}()) {
    rewarded_ = std::shared_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd());
#ifndef __EMSCRIPTEN__
    worker_ = std::thread([this] { WorkerLoop(); });
#endif
}

// Tasks still queued are dropped, while one already running finishes before join returns. stop_ is
// set under the mutex so the worker cannot miss the wake between its check and its wait.
AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

AdNetwork& AdNetwork::Get() {
    if (AdNetwork* network = Current()) return *network;
    Engine::Get().AddSystem(std::make_unique<AdNetwork>(MobileAds::Simulation()));
    return *Current();
}

AdNetwork* AdNetwork::Current() { return Engine::Exists() ? Engine::Get().GetSystem<AdNetwork>() : nullptr; }


double AdNetwork::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

double AdNetwork::NowLocked() const {
    if (simulation_.steppedClock) return steppedNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void AdNetwork::Post(double delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        tasks_.push_back({NowLocked() + std::max(0.0, delay), nextOrder_++, std::move(task)});
    }
    wake_.notify_all();
}

double AdNetwork::DrawLatency() {
    std::lock_guard lock(mutex_);
    // Bounds given the wrong way round collapse to the minimum: 0.5 and 0.2 give a range from 0.5
    // to 0.5.
    const double lo = std::max(0.0, simulation_.minLatency);
    const double hi = std::max(lo, simulation_.maxLatency);
    return UniformDraw::Real(random_, lo, hi);
}

bool AdNetwork::DrawFill() {
    std::lock_guard lock(mutex_);
    // Both ends are settled without a draw, so a rate of 0 or 1 uses up no random numbers.
    if (simulation_.fillRate <= 0) return false;
    if (simulation_.fillRate >= 1) return true;
    return UniformDraw::Real(random_, 0.0, 1.0) < simulation_.fillRate;
}

void AdNetwork::Receive(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    received_.push_back(std::move(request));
}

std::vector<AdNetwork::ReceivedRequest> AdNetwork::ReceivedRequests() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool AdNetwork::HasDueTaskLocked() const {
    const double now = NowLocked();
    return std::any_of(tasks_.begin(), tasks_.end(), [now](const Task& t) { return t.due <= now; });
}

bool AdNetwork::RunNextDueLocked(std::unique_lock<std::mutex>& lock) {
    if (stop_ || !HasDueTaskLocked()) return false;
    // The earliest due task first; posting order breaks ties.
    auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The task leaves the list before the lock is released, since a Post meanwhile may move the
    // vector's elements and invalidate next. running_ covers the gap: without it WaitIdle could
    // return while this task is still running.
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    running_ = true;
    lock.unlock();
    run();
    lock.lock();
    running_ = false;
    return true;
}

void AdNetwork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (RunNextDueLocked(lock)) continue;
        idle_.notify_all();
        // Stepped time moves only in EndOfFrame, which notifies, so a timed wait would serve no
        // purpose.
        if (tasks_.empty() || simulation_.steppedClock) {
            wake_.wait(lock);
        } else {
            const double due = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
                                   return a.due < b.due;
                               })->due;
            // due counts seconds from start_, so 2.5 becomes start_ plus 2.5 seconds. An earlier
            // task posted meanwhile wakes the loop, which works out the wait again.
            wake_.wait_until(lock, start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(due)));
        }
    }
    idle_.notify_all();
}

// Must not be called from a task on the worker, because running_ stays true until that task
// returns.
void AdNetwork::WaitIdle() {
    std::unique_lock lock(mutex_);
    if (!worker_.joinable()) {
        while (RunNextDueLocked(lock)) {
        }
        return;
    }
    idle_.wait(lock, [this] { return stop_ || (!running_ && !HasDueTaskLocked()); });
}

void AdNetwork::EndOfFrame() {
    if (!worker_.joinable()) {
        if (simulation_.steppedClock) {
            std::lock_guard lock(mutex_);
            steppedNow_ += Time::unscaledDeltaTime();
        }
        WaitIdle();  // runs what fell due, here
        return;
    }
    if (!simulation_.steppedClock) return;
    {
        // The lock ends with this block, as WaitIdle locks the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        steppedNow_ += Time::unscaledDeltaTime();
        // Nothing fell due and nothing runs: the worker would find nothing to do, so
        // most frames cost no trip to its thread.
        if (!running_ && !HasDueTaskLocked()) return;
    }
    wake_.notify_all();
    WaitIdle();
}
