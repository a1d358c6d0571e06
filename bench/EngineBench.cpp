// Engine core costs: per-frame dispatch, hierarchy copies, scene file loading.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "BenchSpinner.h"

namespace {

// Turns log echo off for its scope and on again at the end, whatever the setting was before.
// Declared ahead of the Engine, it is destroyed after it, so the engine's teardown is quiet too.
struct Quiet {
    Quiet() { Log::SetEcho(false); }
    ~Quiet() { Log::SetEcho(true); }
};

// Shared by the plain loop and the engine frame, so their times per iteration compare directly;
// divide by 10000 for the cost per component.
constexpr int kDispatchCount = 10000;

// The floor: plain virtual calls over the same components, no engine in the way.
void BM_PlainVirtualLoop(benchmark::State& state) {
    RegisterBenchSpinner();
    Quiet quiet;
    Engine engine;
    std::vector<Component*> objects;
    for (int i = 0; i < kDispatchCount; ++i) objects.push_back(GameObject::Create("S")->AddComponent<Spinner>());
    for (auto _ : state) {
        for (Component* c : objects) c->Update();
        // Makes the compiler treat the written angles as observed, so the updates can't be
        // optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_EngineFrameDispatch(benchmark::State& state) {
    RegisterBenchSpinner();
    Quiet quiet;
    Engine engine;
    for (int i = 0; i < kDispatchCount; ++i) GameObject::Create("S")->AddComponent<Spinner>();
    engine.Frame(0.f);  // run the Starts
    for (auto _ : state) {
        engine.Frame(0.f);  // a frame with no fixed step: Update, LateUpdate, end of frame
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineFrameDispatch);

void BM_CopyVehicleSizedHierarchy(benchmark::State& state) {
    RegisterBenchSpinner();
    Quiet quiet;
    Engine engine;
    GameObject* root = GameObject::Create("Vehicle");
    std::vector<GameObject*> parts{root};
    for (int i = 1; i < 30; ++i) {
        GameObject* o = GameObject::Create("Part" + std::to_string(i));
        // Three children per parent: parts 1 to 3 hang under the root, 4 to 6 under Part1, and
        // Part29 under Part9.
        o->transform()->SetParent(parts[(i - 1) / 3]->transform());
        parts.push_back(o);
    }
    // Two Spinners per object, each referring inside the hierarchy: i = 5 points Part5 at itself,
    // i = 6 points Part6 at Part12.
    for (int i = 0; i < 60; ++i) parts[i % 30]->AddComponent<Spinner>()->other = parts[(i * 7) % 30];
    root->SetActive(false);  // copies stay dormant, as restart copies do
    for (auto _ : state) {
        GameObject* copy = Object::Instantiate(root);
        benchmark::DoNotOptimize(copy);
        // Removing the copy is untimed, and keeps copies from piling up across iterations.
        state.PauseTiming();
        Object::DestroyImmediate(copy);
        engine.Frame(0.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyVehicleSizedHierarchy)->Unit(benchmark::kMicrosecond);

void BM_Load500ObjectScene(benchmark::State& state) {
    RegisterBenchSpinner();
    Quiet quiet;
    Engine engine;
    const auto file = std::filesystem::temp_directory_path() / "hayride-bench-500.json";
    {
        // The inner scope closes the stream, so the whole file is flushed before the first load.
        std::ofstream out(file);
        out << R"({"objects": [)";
        for (int i = 0; i < 500; ++i) {
            if (i) out << ",";
            // Every object refers to O0 by name, O0 itself included.
            out << R"({"name": "O)" << i << R"(", "position": [)" << i << R"(, 0, 0],
                "components": [{"type": "Spinner", "speed": 2, "other": "O0"}]})";
        }
        out << "]}";
    }
    for (auto _ : state) {
        engine.LoadSceneNow(file, "Bench", -1);
        state.PauseTiming();
        // The previous scene goes at the end of a frame, so this untimed one keeps its removal out
        // of the load time.
        engine.Frame(0.f);
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);
}  // namespace
