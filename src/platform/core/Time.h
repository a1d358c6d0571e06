#pragma once
// The game clock. `time` and `deltaTime` are scaled game seconds: they stand
// still while timeScale is 0. Inside FixedUpdate, time is the fixed-step time.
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
    static long long frameCount() { return frameCount_; }

private:
    friend class Engine;
    static void Reset();

    static inline double time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};
