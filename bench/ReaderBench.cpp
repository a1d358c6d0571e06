// Readers against input size: each benchmark runs at 1,000, 10,000 and
// 100,000 (rows, objects, columns...) and reports the fitted growth; reading
// must stay linear, 10x the input about 10x the time. Scenes are made of
// Spinner components (BenchSpinner.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

#include "BenchSpinner.h"
#include "localization/CSVReader.h"
#include "meshtools/CombineFileReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "progression/LevelTable.h"

namespace {

struct QuietLog {
    QuietLog() { Log::SetEcho(false); }
    ~QuietLog() { Log::SetEcho(true); }
};

void Sized(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file) << text;
    return file;
}

void LoadScene(benchmark::State& state, const std::string& text) {
    RegisterBenchSpinner();
    QuietLog quiet;
    Engine engine;
    const auto file = WriteTemp("hayride-bench-reader.json", text);
    for (auto _ : state) {
        engine.LoadSceneNow(file, "Bench", -1);
        state.PauseTiming();
        engine.Frame(0.f);  // the previous scene goes at the end of the frame
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    state.SetComplexityN(state.range(0));
}

// Root objects, each referring to the one before it by name.
void BM_SceneRootObjects(benchmark::State& state) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < state.range(0); ++i) {
        if (i) text += ",";
        text += R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Spinner", "other": "O)" +
                std::to_string(i > 0 ? i - 1 : 0) + "\"}]}";
    }
    LoadScene(state, text + "]}");
}
BENCHMARK(BM_SceneRootObjects)->Apply(Sized);

// One parent with every other object as its child, each referred to by its
// path: N objects in all, the most a scene file may make at the largest N.
void BM_SceneChildrenByPath(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0)) - 1;
    std::string text = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < children; ++i) {
        if (i) text += ",";
        text += R"({"name": "C)" + std::to_string(i) + R"(", "components": [{"type": "Spinner", "other": "Root/C)" +
                std::to_string(children - 1 - i) + "\"}]}";
    }
    LoadScene(state, text + "]}]}");
}
BENCHMARK(BM_SceneChildrenByPath)->Apply(Sized);

// Rows chained backwards (each needs the row after it), the hardest order for the
// prerequisite check, and every id distinct.
void BM_LevelTableRows(benchmark::State& state) {
    std::string text = "id,character,prerequisites,time,cargo,type\n";
    for (int i = 0; i < state.range(0); ++i) {
        text += "Q" + std::to_string(i) + ",0," + (i + 1 < state.range(0) ? "Q" + std::to_string(i + 1) : "") + ",60,1,0\n";
    }
    for (auto _ : state) {
        const LevelTable table = LevelTable::Parse(text);
        benchmark::DoNotOptimize(table.CheckPrerequisites());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LevelTableRows)->Apply(Sized);

// A header line of N columns and one record.
void BM_CsvHeaderColumns(benchmark::State& state) {
    std::string header = "Code", record = "key";
    for (int i = 0; i < state.range(0); ++i) {
        header += ",C" + std::to_string(i);
        record += ",t";
    }
    const std::string text = header + "\n" + record + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(Texts::CSVReader::ReadTable(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CsvHeaderColumns)->Apply(Sized);

// A combine file of N children, each with a small mesh written out.
void BM_CombineChildren(benchmark::State& state) {
    QuietLog quiet;
    Engine engine;
    std::string text = R"({"name": "Parent", "children": [)";
    for (int i = 0; i < state.range(0); ++i) {
        if (i) text += ",";
        text += R"({"name": "P)" + std::to_string(i) +
                R"(", "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "submeshes": [[0, 2, 1]]}, "materials": ["M"]})";
    }
    text += "]}";
    for (auto _ : state) {
        std::string error;
        GameObject* parent = CombineFileReader::Parse(text, "bench.json", error);
        state.PauseTiming();
        if (!parent) state.SkipWithError(error.c_str());
        else Object::DestroyImmediate(parent);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CombineChildren)->Apply(Sized);

}  // namespace
