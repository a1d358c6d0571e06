/*
 * Swaps the whole list out under the lock and runs it unlocked, so work may Post again without
 * deadlocking on the non-recursive mutex.
 */
#include "ads/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(work_);
    }
    for (auto& work : ready) work();
    return ready.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return work_.size();
}
