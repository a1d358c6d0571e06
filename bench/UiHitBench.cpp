// The UI's hit test under a moving pointer: every raycast-target graphic of a
// screen-space canvas is tested at a new point each time, as a pointer sliding
// over a still menu has it (a still pointer over a still UI is not tested again
// at all). Rows of buttons with captions, each row in a panel, the panels in
// one screen: four levels of rectangles under the canvas. "perElement" is the
// time per graphic tested.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr int kPerRow = 10;

// `rows` rows of kPerRow buttons, each with a caption that catches the pointer too.
std::string MenuJson(int rows) {
    std::string s = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Screen", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
         "children": [)";
    for (int r = 0; r < rows; ++r) {
        s += std::string(r ? "," : "") + R"({"name": "Row", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
            "pivot": [0.5, 0], "anchoredPosition": [0, )" + std::to_string(10 + r * 700.0 / rows) + R"(], "sizeDelta": [-20, 30]},
            {"type": "Image"}], "children": [)";
        for (int b = 0; b < kPerRow; ++b) {
            s += std::string(b ? "," : "") + R"({"name": "Button", "components": [{"type": "RectTransform",
                "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [)" + std::to_string(60 + 120 * b) +
                 R"(, 0], "sizeDelta": [100, 26]}, {"type": "Image"}],
                "children": [{"name": "Caption", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                  "sizeDelta": [-8, -4]}, {"type": "Image"}]}]})";
        }
        s += "]}";
    }
    return s + "]}]}]}";
}

void BM_UiHitTestMovingPointer(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Log::SetEcho(false);
    Engine engine;
    const auto file = std::filesystem::temp_directory_path() / "hayride-ui-hit-bench.json";
    std::ofstream(file) << MenuJson(rows);
    engine.LoadSceneNow(file, "Bench", -1);
    engine.RunFrames(2, 0.02f);  // laid out
    const int graphics = rows * (1 + 2 * kPerRow);
    int i = 0;
    for (auto _ : state) {
        // A pointer sweeping the screen: a different point every time.
        const Vector2 at{static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720)};
        ++i;
        benchmark::DoNotOptimize(EventSystem::RaycastAll(at));
    }
    state.counters["perElement"] =
        benchmark::Counter(graphics, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove(file);
    Log::SetEcho(true);
}
BENCHMARK(BM_UiHitTestMovingPointer)->Arg(5)->Arg(20);
}  // namespace
