#include "platform/run/FramePacer.h"

#include <SDL.h>

#include "platform/host/Window.h"

namespace {
constexpr int kUnknownRefresh = 60;    // Hz, when the display does not say
constexpr int kMinimisedWaitMs = 250;  // the longest wait for an event while minimised
}  // namespace

FramePacer::FramePacer(Window& window) : window_(window), start_(Now()) {}

double FramePacer::SleepAfter(double start, double now, int hz) {
    const double refresh = 1.0 / (hz > 0 ? hz : kUnknownRefresh);
    const double took = now - start;
    return took >= refresh || took < 0 ? 0.0 : refresh - took;
}

double FramePacer::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void FramePacer::Pace() {
    if (window_.minimised()) {
        // Leaves the event queued for the run loop's own pump, which sees a restore or a quit.
        SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
    } else {
        const double sleep = SleepAfter(start_, Now(), window_.refreshRate());
        if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000.0));
    }
    start_ = Now();
}
