// One tick of 2,000 objects of which 100 are playing clips (with frame scripts), on the
// virtual clock.
#include <benchmark/benchmark.h>

#include "runtime/Ticker.hpp"
#include "runtime_scene.hpp"

using namespace fp::runtime;

static void BM_Tick(benchmark::State& state) {
    bench::TickScene scene(2000, 100);
    for (auto _ : state) Ticker::instance().step();
    benchmark::DoNotOptimize(scene.scripts);
}
BENCHMARK(BM_Tick);

BENCHMARK_MAIN();
