#pragma once
// Timed routines: C++20 coroutines that wait a frame, some game seconds, a
// condition or the end of the frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
//   StartCoroutine(Blink());
//
// A routine may also `co_await` another Routine, which runs to its end first.
// Routines belong to a component and stop when its object is deactivated or destroyed.
#include "platform/core/CoroutineSupport.h"
#include <exception>
#include <functional>

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, FixedStep };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;               // clock value for the timed waits
    long long frame = 0;            // frame of suspension for NextFrame
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Co::coroutine_handle<promise_type> child;  // an awaited routine, owned until it ends

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine(Co::coroutine_handle<promise_type>::from_promise(*this)); }
        Co::suspend_always initial_suspend() noexcept { return {}; }
        Co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = Co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const { return done(); }
    void await_suspend(Handle parent) {
        parent.promise().child = h_;
        parent.promise().wait = {};
        h_ = {};
    }
    void await_resume() {}

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::EndOfFrame, 0, 0, {}}; }
    void await_resume() const {}
};

struct FixedStep {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::FixedStep, 0, 0, {}}; }
    void await_resume() const {}
};

// Game seconds on the scaled clock.
struct Seconds {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct SecondsRealtime {
    float seconds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::Until, 0, 0, predicate}; }
    void await_resume() const {}
};
