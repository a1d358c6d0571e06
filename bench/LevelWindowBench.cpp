// A windowed frame of the first level in play: the level opened through its
// quest as a map pin opens it, drawn with its HUD by the OpenGL backend on an
// off-screen window, with every start-up system the game adds (drawing, UI,
// silent sound). The tractor drives up the first hill with the gas held.
//
// "CPU" is the main thread's time for the whole frame (input, physics steps,
// game logic, handing the frame to the driver); Mesa's llvmpipe finishes the
// pixels on its own threads outside the timing. An offscreen window gets no
// copy of the frame (the windowed game's blit to the screen is not timed).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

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

void BM_Level0WindowedFrame(benchmark::State& state) {
    Log::SetEcho(false);
    PlayerPrefs::Reset();  // nothing is stored: the store is not opened
    Window::Options wo;
    wo.offscreen = true;
    std::unique_ptr<Window> window = Window::Open(wo);
    if (!window) {
        state.SkipWithError("no OpenGL window on this machine");
        return;
    }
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
    for (auto _ : state) {
        GameManager::Instance->carController->Acceleration();
        engine->Frame(kFrame);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    engine.reset();
    Log::SetEcho(true);
}
BENCHMARK(BM_Level0WindowedFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace
