#include "platform/run/BrowserLoop.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "platform/run/RunLoop.h"

namespace {
// Fixed frames run back to back within one animation frame for this long.
constexpr double kUnpacedBudgetMs = 12.0;
constexpr int kStillGoing = -1;

std::unique_ptr<RunLoop>& CurrentRun() {
    static std::unique_ptr<RunLoop> run;
    return run;
}

void TellPage(int status) {
    EM_ASM({ if (Module.onRunEnd) Module.onRunEnd($0); }, status);
}

void EndRun(int status) {
    emscripten_cancel_main_loop();
    CurrentRun().reset();
    TellPage(status);
}

// Any other exception would end the program as it ends one on the desktop, but
// there it is lost in the browser's console as a bare number: it is said first.
int Frames(RunLoop& run) {
    try {
        return RunLoop::Guard([&] {
            const double start = emscripten_get_now();
            bool going = true;
            do {
                going = run.Step();
            } while (going && !run.paced() && emscripten_get_now() - start < kUnpacedBudgetMs);
            return going ? kStillGoing : run.Finish();
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hayride: %s\n", e.what());
        throw;
    }
}

void AnimationFrame(void*) {
    static bool first = true;
    const int status = Frames(*CurrentRun());
    if (first) {
        first = false;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
    if (status != kStillGoing) EndRun(status);
}

// Browsers start a page's sound only after a touch, click or key: the first one
// resumes every OpenAL context (WebAudio underneath). A page being hidden gets
// no more animation frames, so one frame runs at once and the game hears of it
// (the window's hidden event pauses a level) before the page goes.
void WatchThePage() {
    EM_ASM({
        const resume = function() {
            if (typeof AL === 'undefined' || !AL.contexts) return;
            for (const context of Object.values(AL.contexts)) {
                if (context && context.audioCtx && context.audioCtx.state !== 'running') context.audioCtx.resume();
            }
        };
        for (const kind of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(kind, resume, true);
        document.addEventListener('visibilitychange', function() {
            if (document.hidden) Module._HayridePageHidden();
        });
    });
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void HayridePageHidden() {
    if (CurrentRun()) AnimationFrame(nullptr);
}

int BrowserLoop::Start(const AppOptions& options, const std::optional<Window::Options>& window) {
    const int status = RunLoop::Guard([&] {
        CurrentRun() = std::make_unique<RunLoop>(options, window);
        return 0;
    });
    if (status != 0) {
        TellPage(status);
        return status;
    }
    WatchThePage();
    emscripten_set_main_loop_arg(AnimationFrame, nullptr, 0, false);
    return 0;
}
