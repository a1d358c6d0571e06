#pragma once
// The game clock. `time` and `deltaTime` are scaled game seconds: they stand
// still while timeScale is 0, and while the clock is held (something covers
// the whole game, such as a full-screen ad: the game stops as a phone app does
// behind one), whatever the time scale says. Inside FixedUpdate, time is the
// fixed-step time.
// The monotonic millisecond clock is the wall clock's, except in a repeatable
// run (a replay), where it counts the unscaled frame time so that whatever
// seeds itself from it comes out the same every time.
#include <cstdint>

class Time {
public:
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Holds nest: the clock runs again once every hold is released. The time scale
    // the game set is kept and applies again then.
    static void HoldClock() { ++clockHolds_; }
    static void ReleaseClock() { clockHolds_ = clockHolds_ > 0 ? clockHolds_ - 1 : 0; }
    static bool clockHeld() { return clockHolds_ > 0; }
    static long long frameCount() { return frameCount_; }
    static uint64_t monotonicMilliseconds();
    // A repeatable run: the random generator takes a fixed seed and the millisecond clock follows the frames.
    static void MakeRepeatable();
    static bool repeatable() { return repeatable_; }

private:
    friend class Engine;
    static void Reset();

    static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline int clockHolds_ = 0;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline bool repeatable_ = false;
};
