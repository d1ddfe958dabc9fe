// A new headless automation process, from its start to the answer of its first tick, with
// the game's own assets: no window is opened and no frame drawn, so this is not the
// start-up figure (that is the first presented frame, measured beside the floor in
// bench/beside). Each iteration is a new process.

#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/e2e/Harness.hpp"

static void BM_HeadlessStartToFirstTickAnswer(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration elapsed{};
        {
            fp::e2e::Game game({"--assets", FP_ASSETS_DIR});
            auto answer = game.request({{"op", "tick"}});
            elapsed = std::chrono::steady_clock::now() - start;
            if (answer.value("ok", false) != true) {
                state.SkipWithError(("first tick failed: " + answer.dump()).c_str());
                break;
            }
        }  // the exit is not part of the figure
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    }
}
BENCHMARK(BM_HeadlessStartToFirstTickAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
