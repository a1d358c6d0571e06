#pragma once
// Hands work over to the game's main thread: Post from any thread (the ad
// SDK's worker), Drain on the main thread runs everything posted so far, in
// the order it was posted. Work posted while draining waits for the next Drain.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs the posted work on the calling thread; returns how many ran.
    size_t Drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};
