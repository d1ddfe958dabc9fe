// Bounding-box hit test in stage space between a deep object and others, and the pointer
// target search it resembles.
#include <benchmark/benchmark.h>

#include "runtime_scene.hpp"

using namespace fp::runtime;

static void BM_HitTestObjectStageSpace(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 0);
    const auto& tip = *scene.deepest;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& other = *scene.nodes[(i++ * 37) % scene.nodes.size()];
        benchmark::DoNotOptimize(tip.hitTestObject(other));
    }
}
BENCHMARK(BM_HitTestObjectStageSpace);

static void BM_LeafHitTestStageSpace(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 0);
    auto tip = scene.deepest->addChild(std::make_shared<Sprite>());
    tip->graphics().drawRect(0, 0, 5, 5);
    auto area = scene.stage->addChild(std::make_shared<Sprite>());
    area->graphics().drawRect(0, 0, 300, 300);
    area->setVisible(false);
    for (auto _ : state) benchmark::DoNotOptimize(tip->hitTestObject(*area));
}
BENCHMARK(BM_LeafHitTestStageSpace);

static void BM_PointerTargetSearch(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 0);
    for (auto _ : state) benchmark::DoNotOptimize(scene.stage->hitTarget({450, 300}));
}
BENCHMARK(BM_PointerTargetSearch);

BENCHMARK_MAIN();
