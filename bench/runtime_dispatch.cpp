// Pointer-move dispatch through a 12-deep tree of 500 objects with 50 listeners: hit
// search, over/out bookkeeping and capture/target/bubble along the path.
#include <benchmark/benchmark.h>

#include "runtime_scene.hpp"

using namespace fp::runtime;

static void BM_PointerMoveDispatch(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 50);
    const Point points[] = {{30, 30}, {450, 300}, {900, 650}, {5, 5}, {620, 120}};
    std::size_t i = 0;
    for (auto _ : state) {
        Point p = points[i++ % std::size(points)];
        scene.stage->pointerAtStage(PointerAction::Move, p.x, p.y);
    }
    long heard = 0;
    for (const auto& c : scene.counters) heard += c->moves;
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_PointerMoveDispatch);

static void BM_DispatchAlongTheDeepestPath(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 50);
    MouseEvent e(MouseEvent::MOUSE_MOVE, 10, 10);
    for (auto _ : state) scene.deepest->dispatchEvent(e);
}
BENCHMARK(BM_DispatchAlongTheDeepestPath);

BENCHMARK_MAIN();
