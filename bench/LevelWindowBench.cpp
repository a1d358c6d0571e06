// A windowed frame of the first level in play: the level opened through its
// quest as a map pin opens it, drawn with its HUD by the OpenGL backend on an
// off-screen window, with every start-up system the game adds (drawing, UI,
// silent sound). The tractor drives up the first hill with the gas held.
// Against it, the floor of any windowed frame on this machine: the same
// 1280x720 window cleared, one triangle drawn, the buffers swapped.
//
// Both are timed on the wall clock up to the driver's finish (glFinish), so
// Mesa's llvmpipe threads that fill the pixels are part of the frame. An
// offscreen window gets no copy on a screen.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "floor/FloorTriangle.h"
#include "platform/render/RenderSystem.h"

#include "level/GameManager.h"
#include "vehicle/CarController.h"
#include "platform/host/AppHooks.h"
#include "platform/host/AppOptions.h"
#include "platform/host/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "progression/GeneralManager.h"

namespace {
constexpr float kFrame = 1.f / 60.f;

// A 1280x720 offscreen window, or null with the benchmark skipped.
std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    Window::Options wo;
    wo.offscreen = true;
    std::unique_ptr<Window> window = Window::Open(wo);
    if (!window) state.SkipWithError("no OpenGL window on this machine");
    return window;
}

void BM_Level0WindowedFrame(benchmark::State& state) {
    Log::SetEcho(false);
    PlayerPrefs::Reset();  // nothing is stored: the store is not opened
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    auto engine = std::make_unique<Engine>();
    AppOptions options;
    options.headless = true;  // silent sound; drawing follows the window
    for (const auto& startup : AppHooks::Startups()) startup(*engine, options, window.get());
    Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
    engine->Frame(kFrame);
    GeneralManager::Instance->OpenQuest("Level0");
    for (int i = 0; i < 60 && !(GameManager::Instance && GameManager::Instance->started); ++i) engine->Frame(kFrame);
    if (!GameManager::Instance || !GameManager::Instance->started) {
        state.SkipWithError("Level0 did not start");
        return;
    }
    GameManager::Instance->carController->Acceleration();
    engine->RunFrames(30, kFrame);  // uploads and glyphs happen here, not in the timing
    glFinish();
    long long drawCalls = 0;
    for (auto _ : state) {
        window->PumpEvents();
        GameManager::Instance->carController->Acceleration();
        engine->Frame(kFrame);
        window->Present();
        glFinish();
        drawCalls += RenderSystem::Get()->renderer().stats().drawCalls;
    }
    state.counters["drawCalls"] = benchmark::Counter(static_cast<double>(drawCalls), benchmark::Counter::kAvgIterations);
    engine.reset();
    Log::SetEcho(true);
}
BENCHMARK(BM_Level0WindowedFrame)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();

void BM_BareWindowLoop(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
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
}
BENCHMARK(BM_BareWindowLoop)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
}  // namespace
