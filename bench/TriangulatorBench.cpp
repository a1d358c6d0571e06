// Ear clipping cost against outline size. Star and comb: every cut scans
// all the remaining points, so the cost grows as n^2. The spiral is the hard
// case: most corners it tries are no ears and each try scans far before it
// meets the point in the way, so it grows near n^3 and stays at smaller sizes.
#include <benchmark/benchmark.h>

#include "meshtools/PolygonShapes.h"
#include "meshtools/Triangulator.h"

namespace {

template <std::vector<Vector2> (*Shape)(int)>
void Triangulate(benchmark::State& state) {
    const auto points = Shape(static_cast<int>(state.range(0)));
    const Triangulator triangulator(points);
    for (auto _ : state) {
        auto indices = triangulator.Triangulate();
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetComplexityN(state.range(0));
}

std::vector<Vector2> Star(int n) { return shapes::Star(n); }

}  // namespace

BENCHMARK(Triangulate<Star>)->Name("Triangulate/star")->Arg(100)->Arg(1000)->Arg(5000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(Triangulate<shapes::Comb>)->Name("Triangulate/comb")->Arg(100)->Arg(1000)->Arg(5000)
    ->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(Triangulate<shapes::Spiral>)->Name("Triangulate/spiral")->Arg(100)->Arg(300)->Arg(1000)
    ->Unit(benchmark::kMillisecond)->Complexity();
