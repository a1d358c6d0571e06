/*
 * Holds the parts of the clock that need SDL or the random generator, and its reset.
 */
#include "platform/core/Time.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Random.h"

namespace {
constexpr uint32_t kRepeatableSeed = 20261223;
}  // namespace

uint64_t Time::monotonicMilliseconds() {
    // Rounded, so a sum of frame times just under a whole millisecond is not cut down: 1.4999996 s
    // gives 1500.
    if (repeatable_) return static_cast<uint64_t>(std::llround(unscaledTime_ * 1000.0));
    return SDL_GetTicks64();
}

void Time::MakeRepeatable() {
    repeatable_ = true;
    Random::InitState(kRepeatableSeed);
}

// Leaves repeatable_ as it was.
void Time::Reset() {
    time_ = fixedTime_ = unscaledTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    timeScale_ = 1;
    clockHolds_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}
