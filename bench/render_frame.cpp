// Frame rendering at the design size: a full-screen SVG background, 20 SVG sprites drawn
// from the art cache, and one vector layer redrawn every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "render/ArtGraphic.hpp"
#include "render/Image.hpp"
#include "render/Renderer.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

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

const char* kBackground =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768" viewBox="0 0 1024 768">
  <rect width="1024" height="768" fill="#8ED1FC"/>
  <circle cx="880" cy="120" r="70" fill="#FFD23F" stroke="#2B2D42" stroke-width="6"/>
  <path d="M0 560 Q256 480 512 560 T1024 560 V768 H0 Z" fill="#5BD67B" stroke="#2B2D42" stroke-width="6"/>
  <rect x="80" y="80" width="420" height="300" rx="40" fill="#FFF4E0" stroke="#2B2D42" stroke-width="8"/>
  <ellipse cx="290" cy="230" rx="150" ry="110" fill="#FFE0BD" stroke="#2B2D42" stroke-width="6"/>
</svg>)";

const char* kSprite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <circle cx="60" cy="60" r="54" fill="#FF8C42" stroke="#2B2D42" stroke-width="6"/>
  <path d="M45 35 L85 60 L45 85 Z" fill="#FFFFFF" stroke="#2B2D42" stroke-width="4" stroke-linejoin="round"/>
  <ellipse cx="42" cy="36" rx="14" ry="8" fill="#FFFFFF" opacity="0.5"/>
</svg>)";

struct Scene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::shared_ptr<runtime::Shape> layer = std::make_shared<runtime::Shape>();
    std::vector<std::shared_ptr<runtime::Sprite>> sprites;
    render::Renderer renderer;
    render::Image screen{1024, 768};
    int frame = 0;

    Scene() {
        stage->setScreenSize(1024, 768);
        stage->addChild(std::make_shared<render::ArtGraphic>(
            render::SvgArt::fromText(kBackground, "background.svg")));
        auto sprite = render::SvgArt::fromText(kSprite, "sprite.svg");
        for (int i = 0; i < 20; ++i) {
            auto holder = stage->addChild(std::make_shared<runtime::Sprite>());
            auto art = holder->addChild(std::make_shared<render::ArtGraphic>(sprite));
            art->setPosition(-60, -60);
            holder->setPosition(80 + (i % 5) * 200, 120 + (i / 5) * 170);
            sprites.push_back(holder);
        }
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

// The scene as the game meets it: the layer changes each frame, the sprites stand still.
void BM_FrameWithChangingLayer(benchmark::State& state) {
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
BENCHMARK(BM_FrameWithChangingLayer)->Unit(benchmark::kMillisecond);

// Every sprite pulses (as buttons breathe) and, with the argument 1, also turns: a busy frame.
void BM_FrameWithMovingSprites(benchmark::State& state) {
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
BENCHMARK(BM_FrameWithMovingSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole screen redrawn every frame (a screen change, a resize).
void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.redrawLayer();
        scene.renderer.invalidate();
        benchmark::DoNotOptimize(scene.renderer.renderFrame(*scene.stage, scene.screen.surface()));
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// Nothing changed: nothing is drawn and nothing allocated.
void BM_SteadyFrame(benchmark::State& state) {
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
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
