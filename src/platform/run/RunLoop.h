#pragma once
// One run of the game cut into frames: the engine, the window, the run hooks and
// the first scene on construction, then one Step() per frame until it says the
// run is over, then Finish() for the exit status. Whoever owns the loop drives
// it: Application's own `while` on the desktop, the browser's animation frames
// on the web. The constructor and Step() may throw SceneError or RunError.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/host/AppOptions.h"
#include "platform/host/RunHook.h"
#include "platform/host/Window.h"
#include "platform/core/Engine.h"

class RunLoop {
public:
    // Opens `window` when given (an offscreen one, or one on the display).
    RunLoop(const AppOptions& options, const std::optional<Window::Options>& window);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // One frame: events, hooks, the engine, the picture. False once the run is over
    // (the window closed, the frames counted, a hook ended it, the quit button).
    bool Step();
    // Frames follow the wall clock (a person plays); otherwise each takes the fixed
    // frame time and a host may run them as fast as it can.
    bool paced() const { return wallClock_; }
    // The run's window, or null.
    Window* window() const { return window_.get(); }
    // Tells the hooks the run is over and writes the screenshot; the exit status.
    int Finish();

    // Runs `part` of a run and returns its result, or, when it throws a content
    // error (SceneError) or a run error (RunError), prints it and returns 2.
    static int Guard(const std::function<int()>& part);

private:
    AppOptions options_;
    Engine engine_;
    std::unique_ptr<Window> window_;
    std::vector<std::unique_ptr<RunHook>> hooks_;
    bool counted_ = false;
    bool wallClock_ = false;
    float frameTime_ = 0;
    Uint64 last_ = 0;
    long long frame_ = 0;
};
