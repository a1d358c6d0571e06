// The game logic's cost in a level: one headless frame of Level0 in play (every
// component's FixedUpdate and Update, the level controller, the vehicle's motors,
// ground probe and cargo scan, the cargo items, the trigger zones, one physics
// step, no drawing) against that physics step alone on the same world. Both
// start from the same moment of play, gas held, and run the same number of
// steps, so they simulate the same drive up the first hill.
#include <benchmark/benchmark.h>

#include <string>

#include "level/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "vehicle/CarController.h"

namespace {
constexpr float kDt = 0.02f;  // one frame, one fixed step
constexpr int kSteps = 750;  // 15 s of driving: over the hill, short of the goal

struct Quiet {
    Quiet() { Log::SetEcho(false); }
    ~Quiet() { Log::SetEcho(true); }
};

// Level0 loaded and played until the vehicle is released, gas held.
void StartLevel0(Engine& engine) {
    PlayerPrefs::Reset();
    engine.LoadSceneNow(SceneManager::SceneFile("Level0"), "Level0", -1);
    while (!GameManager::Instance || !GameManager::Instance->started) engine.Frame(kDt);
    GameManager::Instance->carController->Acceleration();
}

float TractorX() { return GameManager::Instance->carController->transform()->position().x; }

void BM_Level0FrameInPlay(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    StartLevel0(engine);
    const auto rebuilds = engine.componentIndex().rebuilds();
    for (auto _ : state) {
        GameManager::Instance->carController->Acceleration();
        engine.Frame(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["tractorX"] = TractorX();
    // How many frames found the scenes changed and walked them to renew the lists by kind.
    state.counters["indexWalks"] =
        benchmark::Counter(static_cast<double>(engine.componentIndex().rebuilds() - rebuilds), benchmark::Counter::kAvgIterations);
    state.counters["cargo"] = static_cast<double>(GameManager::Instance->cargamento->childCount());
}
BENCHMARK(BM_Level0FrameInPlay)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true);

// The same world stepped by the physics layer alone: the motors keep what the vehicle
// last wrote (the back wheel driving), no game component runs.
void BM_Level0PhysicsStepAlone(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    StartLevel0(engine);
    PhysicsWorld2D& world = PhysicsWorld2D::Get();
    for (auto _ : state) {
        world.FixedStep(kDt);
        benchmark::ClobberMemory();
    }
    state.counters["tractorX"] = TractorX();
}
BENCHMARK(BM_Level0PhysicsStepAlone)->Iterations(kSteps)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
