// Shows that a steady tick and a steady pointer dispatch allocate nothing: every operator
// new of this program is counted, and a benchmark fails when its loop allocated.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "runtime/Ticker.hpp"
#include "runtime/TweenManager.hpp"
#include "runtime_scene.hpp"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
void* counted(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that across them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace fp::runtime;

namespace {

// Runs `work` a while to reach steady state, then counts allocations over the timed loop.
template <class Work>
void countAllocations(benchmark::State& state, Work work) {
    for (int i = 0; i < 200; ++i) work();
    long before = gAllocations.load();
    for (auto _ : state) work();
    long made = gAllocations.load() - before;
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    if (made != 0) state.SkipWithError("the steady loop allocated");
}

}  // namespace

static void BM_SteadyTickAllocations(benchmark::State& state) {
    bench::TickScene scene(2000, 100);
    // A tween and an enter-frame listener in flight too.
    auto pulse = scene.objects.back();
    TweenManager::instance().to(pulse, 1e6, {.alpha = 0.0});
    pulse->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    countAllocations(state, [] { Ticker::instance().step(); });
}
BENCHMARK(BM_SteadyTickAllocations);

static void BM_SteadyPointerDispatchAllocations(benchmark::State& state) {
    bench::PointerScene scene(500, 12, 50);
    const Point points[] = {{30, 30}, {450, 300}, {900, 650}, {5, 5}};
    std::size_t i = 0;
    countAllocations(state, [&] {
        Point p = points[i++ % std::size(points)];
        scene.stage->pointerAtStage(PointerAction::Move, p.x, p.y);
    });
}
BENCHMARK(BM_SteadyPointerDispatchAllocations);

BENCHMARK_MAIN();
