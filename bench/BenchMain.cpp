// The benchmarks' main(): the layers' lists first, as in the game, then the
// benchmarks the command line selects.
#include <benchmark/benchmark.h>

#include "RegisterGame.h"
#include "platform/RegisterEngine.h"
#include "runhooks/RegisterRunHooks.h"

int main(int argc, char** argv) {
    RegisterEngine();
    RegisterGame();
    RegisterRunHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
