#include "platform/core/Time.h"

void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}
