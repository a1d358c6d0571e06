/*
 * Sets up one run from the options and carries it frame by frame to an exit status. The
 * constructor opens the window, runs the startups, gathers the run hooks and loads the first
 * scene, then settles who ends the run and where the frame time comes from. Step acts on those
 * decisions, wrapping the hooks around each engine frame. Finish runs the hooks' last call before
 * the screenshot is taken.
 */
#include "platform/run/RunLoop.h"

#include <algorithm>
#include <cstdio>

#include "platform/host/AppHooks.h"
#include "platform/run/Application.h"
#include "platform/run/RunError.h"
#include "platform/core/Log.h"
#include "platform/core/WindowFocus.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"

namespace {
std::string FirstScene(const AppOptions& o) {
    if (!o.scene.empty()) return o.scene;
    const auto& scenes = ProjectSettings::Get().scenes;
    if (scenes.empty()) throw SceneError("project.json: the build list has no scenes");
    return scenes.front();
}

// Providers are asked in order, and the first that returns true ends the search.
bool TakeScreenshot(const AppOptions& o) {
    for (const auto& provider : AppHooks::Screenshots()) {
        if (provider(o, o.screenshot)) return true;
    }
    Log::Error("no screenshot of this run could be written to " + o.screenshot);
    return false;
}
}  // namespace

RunLoop::RunLoop(const AppOptions& o, const std::optional<Window::Options>& window) : options_(o) {
    if (window) {
        window_ = Window::Open(*window);
        if (!window_) Log::Warning("running without a window");
    }
    for (const auto& startup : AppHooks::Startups()) startup(engine_, o, window_.get());
    for (const auto& make : AppHooks::RunHooks()) {
        if (auto hook = make(o)) hooks_.push_back(std::move(hook));
    }
    float fixedFrameTime = 0;
    bool hookEndsRun = false;
    for (const auto& h : hooks_) {
        // If several hooks fix a frame time, the last positive one wins.
        if (h->FixedFrameTime() > 0) fixedFrameTime = h->FixedFrameTime();
        hookEndsRun = hookEndsRun || h->DecidesLength();
    }
    // any_of stops at the first hook that returns true, so later hooks are not asked; when none
    // does, the scene is loaded here.
    if (!std::any_of(hooks_.begin(), hooks_.end(), [&](const auto& h) { return h->LoadFirstScene(engine_); })) {
        const std::string name = FirstScene(o);
        engine_.LoadSceneNow(SceneManager::SceneFile(name), name, ProjectSettings::Get().BuildIndexOf(name));
    }
    // The loop counts frames itself only when no hook decides the length. With --replay and
    // --frames 5, counted_ stays false and the replay hook counts its 5 frames after the last
    // event.
    counted_ = o.frames >= 0 && !hookEndsRun;
    // Wall-clock frames only for a person playing; every other run steps evenly.
    wallClock_ = window_ && !counted_ && !hookEndsRun && fixedFrameTime == 0;
    frameTime_ = fixedFrameTime > 0 ? fixedFrameTime : o.frameTime;
    // Read after the scene has loaded, so the first wall-clock frame does not include the loading
    // time.
    last_ = SDL_GetPerformanceCounter();
}

// The hooks go before the window, the window before the engine, as they came.
RunLoop::~RunLoop() {
    hooks_.clear();
    window_.reset();
}

bool RunLoop::Step() {
    // Tested before anything else so that --frames 0 runs no frame at all.
    if (counted_ && frame_ >= options_.frames) return false;
    if (window_ && !window_->PumpEvents()) return false;
    // A minimised window shows nothing: once the game has seen its focus go (a level
    // pauses in that frame), no frame runs until the window comes back.
    if (wallClock_ && window_->minimised() && !WindowFocus::has()) {
        // Restarting the clock keeps the minimised time out of the next dt. Hooks are not called
        // and frame_ stays put.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }
    for (const auto& h : hooks_) h->BeforeFrame(frame_);
    float dt = frameTime_;
    if (wallClock_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Subtracted as integers first, because a float cannot hold a large counter value to the
        // tick.
        dt = static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
        last_ = now;
    }
    engine_.Frame(dt);
    if (window_) window_->Present();
    bool settled = false;
    for (const auto& h : hooks_) settled = h->Settled() || settled;  // every hook keeps its own count
    bool end = false;
    // The call stands left of ||, so each hook hears of the frame even after an earlier one has
    // asked for the end.
    for (const auto& h : hooks_) end = h->AfterFrame(frame_, settled) || end;
    ++frame_;
    return !end && !Application::quitRequested() && !(counted_ && frame_ >= options_.frames);
}

int RunLoop::Finish() {
    for (const auto& h : hooks_) h->Finish(frame_);
    if (!options_.screenshot.empty() && !TakeScreenshot(options_)) return 1;
    return 0;
}

// Exceptions of other types pass through to the caller.
int RunLoop::Guard(const std::function<int()>& part) {
    try {
        return part();
    } catch (const SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    } catch (const RunError& e) {
        std::fprintf(stderr, "hayride: %s\n", e.what());
    }
    return 2;
}
