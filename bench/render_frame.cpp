// The renderer alone, into an offscreen image at the design size (no window, no present):
// a full-screen SVG background, 20 SVG sprites drawn from the art cache, and one vector
// layer. These are drawing costs of small changes, not frame figures: the game's frames,
// with their presents, are measured beside the floor (bench/beside).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "render/Image.hpp"
#include "render/Renderer.hpp"
#include "render_scene.hpp"
#include "runtime/Shape.hpp"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counting allocations: new and delete are plain malloc and free underneath.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace fp;

struct Scene : render::bench::ArtScene {
    std::shared_ptr<runtime::Shape> layer = std::make_shared<runtime::Shape>();
    render::Renderer renderer;
    render::Image screen{1024, 768};
    int frame = 0;

    Scene() {
        stage->addChild(layer);
        renderer.renderFrame(*stage, screen.surface());
    }

    // The rubber band of a trace: one line from a fixed point to a moving one.
    void redrawLayer() {
        ++frame;
        auto& g = layer->graphics();
        g.clear();
        g.lineStyle(5, 0x000000);
        g.moveTo(300, 300);
        g.lineTo(300 + 150 * std::cos(frame * 0.1), 300 + 150 * std::sin(frame * 0.1));
    }
};

// One short line changes each time, the sprites stand still.
void BM_RenderChangedLineNoPresent(benchmark::State& state) {
    Scene scene;
    long before = 0, frames = 0;
    for (auto _ : state) {
        scene.redrawLayer();
        before -= allocations.load();
        benchmark::DoNotOptimize(scene.renderer.renderFrame(*scene.stage, scene.screen.surface()));
        before += allocations.load();
        ++frames;
    }
    state.counters["allocs/frame"] = double(before) / double(frames);
}
BENCHMARK(BM_RenderChangedLineNoPresent)->Unit(benchmark::kMillisecond);

// Every sprite pulses (as buttons breathe) and, with the argument 1, also turns.
void BM_RenderPulsingSpritesNoPresent(benchmark::State& state) {
    Scene scene;
    bool turn = state.range(0) != 0;
    for (auto _ : state) {
        scene.redrawLayer();
        for (size_t i = 0; i < scene.sprites.size(); ++i) {
            auto& s = scene.sprites[i];
            if (turn) s->setRotation(std::sin(scene.frame * 0.05 + double(i)) * 10);
            s->setScale(1.0 + 0.01 * std::sin(scene.frame * 0.2 + double(i)));
        }
        benchmark::DoNotOptimize(scene.renderer.renderFrame(*scene.stage, scene.screen.surface()));
    }
}
BENCHMARK(BM_RenderPulsingSpritesNoPresent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole screen redrawn each time (a screen change, a resize).
void BM_RenderWholeScreenNoPresent(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.redrawLayer();
        scene.renderer.invalidate();
        benchmark::DoNotOptimize(scene.renderer.renderFrame(*scene.stage, scene.screen.surface()));
    }
}
BENCHMARK(BM_RenderWholeScreenNoPresent)->Unit(benchmark::kMillisecond);

// Nothing changed: the renderer returns early, drawing and allocating nothing.
void BM_RenderNothingChanged(benchmark::State& state) {
    Scene scene;
    long before = 0, frames = 0;
    for (auto _ : state) {
        before -= allocations.load();
        benchmark::DoNotOptimize(scene.renderer.renderFrame(*scene.stage, scene.screen.surface()));
        before += allocations.load();
        ++frames;
    }
    state.counters["allocs/frame"] = double(before) / double(frames);
}
BENCHMARK(BM_RenderNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
