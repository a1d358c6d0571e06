#pragma once
// An event of the ad SDK that the game subscribes to. The SDK raises its
// events on its own worker thread, never on the game's main thread, so a
// handler must hand its work over to the main thread before it touches game
// state. Subscribing, unsubscribing and raising may happen on any thread; a
// handler removed while the event is being raised may still run that once.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // An id for Unsubscribe.
    int Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Unsubscribe(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    // Calls every handler in subscription order, on the calling thread.
    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& h : handlers) h.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};
