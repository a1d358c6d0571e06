// A windowed frame of every level in play: its committed win replay played
// through the game's own run loop and hooks (the quest opened as a map pin
// opens it) in a 1280x720 window, drawn with its HUD by the OpenGL backend,
// the buffers swapped every frame. Only the frames of play count: the first
// kFramesOfPlay from the level's start (a software GL draws a frame in
// milliseconds, and a whole replay takes minutes). "/unmerged" plays the same replay with
// every mesh drawn by itself (no scenery merged, no run of one material drawn
// as one), as a picture of what merging saves
// ("drawCalls" and "uploads", of meshes and pictures, are per frame of play).
// Against them, the floor of any windowed frame on this machine: the same
// window cleared, one triangle drawn, the buffers swapped.
//
// Both are timed on the wall clock up to the driver's finish (glFinish), so
// Mesa's llvmpipe threads that fill the pixels are part of the frame. With a
// display (DISPLAY set: a desktop, or Xvfb for a machine without one) the
// window is a real one, whose swap copies the picture to the display;
// without, an offscreen one ("realWindow" says which).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "floor/FloorTriangle.h"
#include "WinReplays.h"
#include "level/GameManager.h"
#include "platform/core/Log.h"
#include "platform/host/AppOptions.h"
#include "platform/host/Window.h"
#include "platform/render/RenderSystem.h"
#include "platform/run/RunLoop.h"
#include "platform/save/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
constexpr long long kFramesOfPlay = 300;

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

Window::Options WindowOptions() {
    Window::Options o;
    o.offscreen = !HasDisplay();
    return o;
}

struct Windowed {
    double seconds = 0;  // the frames of play, each to the driver's finish
    long long frames = 0;
    long long drawCalls = 0;
    long long uploads = 0;  // meshes and textures sent to the GPU
    bool realWindow = false;
};

// Whether the window SDL opened is on a display (not its offscreen driver).
bool OnDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen";
}

Windowed PlayInWindow(const std::string& quest, const std::string& replay, bool mergeScenery) {
    std::string error;
    // Headless for the silent sound and a replay's own ending; the window it is given draws.
    const auto options = AppOptions::Parse({"--headless", "--quest", quest, "--replay", replay}, error);
    if (!options) throw std::runtime_error(error);
    PlayerPrefs::Reset();  // nothing is stored: the store is not opened
    RunLoop loop(*options, WindowOptions());
    if (!RenderSystem::Get()) throw std::runtime_error("no OpenGL window on this machine");
    RenderSystem::Get()->SetMergesMeshes(mergeScenery);
    Windowed played;
    played.realWindow = OnDisplay();
    for (bool more = true; more && played.frames < kFramesOfPlay;) {
        const auto start = std::chrono::steady_clock::now();
        more = loop.Step();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (GameManager::Instance && GameManager::Instance->started) {
            played.seconds += took.count();
            ++played.frames;
            const RenderStats& stats = RenderSystem::Get()->renderer().stats();
            played.drawCalls += stats.drawCalls;
            played.uploads += stats.uploads;
        }
    }
    loop.Finish();
    return played;
}

void LevelWindowedFrame(benchmark::State& state, const std::string& quest, const std::string& replay, bool merge) {
    Log::SetEcho(false);
    Windowed played;
    try {
        for (auto _ : state) {
            played = PlayInWindow(quest, replay, merge);
            state.SetIterationTime(played.seconds);
        }
    } catch (const std::runtime_error& e) {
        Log::SetEcho(true);
        state.SkipWithError(e.what());
        return;
    }
    Log::SetEcho(true);
    if (played.frames == 0) {
        state.SkipWithError("the level never started");
        return;
    }
    const double frames = static_cast<double>(played.frames);
    state.counters["frames"] = frames;
    state.counters["frameUs"] = 1e6 * played.seconds / frames;
    state.counters["drawCalls"] = static_cast<double>(played.drawCalls) / frames;
    state.counters["uploads"] = static_cast<double>(played.uploads) / frames;
    state.counters["realWindow"] = played.realWindow ? 1 : 0;
}

// Merged and unmerged, one pair per committed "LevelN-win.json", in level order.
[[maybe_unused]] const bool kRegistered = [] {
    for (const auto& [quest, file] : WinReplaysInLevelOrder()) {
        for (const bool merge : {true, false}) {
            const std::string name = "BM_LevelWindowedFrame/" + quest + (merge ? "" : "/unmerged");
            benchmark::RegisterBenchmark(name.c_str(), LevelWindowedFrame, quest, file.string(), merge)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

void BM_BareWindowLoop(benchmark::State& state) {
    std::unique_ptr<Window> window = Window::Open(WindowOptions());
    if (!window) {
        state.SkipWithError("no OpenGL window on this machine");
        return;
    }
    const FloorTriangle triangle;
    if (!triangle.ok()) {
        state.SkipWithError("the floor's shader does not compile");
        return;
    }
    glViewport(0, 0, window->drawableWidth(), window->drawableHeight());
    for (auto _ : state) {
        window->PumpEvents();
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        triangle.Draw();
        window->Present();
        glFinish();
    }
    state.counters["realWindow"] = OnDisplay() ? 1 : 0;
}
BENCHMARK(BM_BareWindowLoop)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
}  // namespace
