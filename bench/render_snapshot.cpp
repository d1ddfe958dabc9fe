// Drawing the stage into a 2048 x 1536 image (a snapshot at twice the design size), and PNG
// encoding of that image on a worker thread.
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>

#include "render/ArtGraphic.hpp"
#include "render/Png.hpp"
#include "render/Renderer.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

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
</svg>)";

struct Scene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    render::Renderer renderer;

    Scene() {
        stage->addChild(std::make_shared<render::ArtGraphic>(
            render::SvgArt::fromText(kBackground, "background.svg")));
        auto sprite = render::SvgArt::fromText(kSprite, "sprite.svg");
        for (int i = 0; i < 20; ++i) {
            auto art = stage->addChild(std::make_shared<render::ArtGraphic>(sprite));
            art->setPosition(20 + (i % 5) * 200, 60 + (i / 5) * 170);
        }
        auto layer = stage->addChild(std::make_shared<runtime::Shape>());
        layer->graphics().lineStyle(5, 0x000000);
        layer->graphics().moveTo(100, 100);
        for (int i = 0; i < 15; ++i) layer->graphics().lineTo(100 + i * 55, 100 + (i % 2) * 300);
    }
};

void BM_SnapshotAt2048x1536(benchmark::State& state) {
    Scene scene;
    scene.renderer.snapshot(*scene.stage, 2048, 1536);  // the art cache holds the 2x rasters
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.renderer.snapshot(*scene.stage, 2048, 1536));
    }
}
BENCHMARK(BM_SnapshotAt2048x1536)->Unit(benchmark::kMillisecond);

void BM_FirstSnapshotAt2048x1536(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene;
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.renderer.snapshot(*scene.stage, 2048, 1536));
    }
}
BENCHMARK(BM_FirstSnapshotAt2048x1536)->Unit(benchmark::kMillisecond);

void BM_PngEncodeOnWorker(benchmark::State& state) {
    Scene scene;
    auto pixels = scene.renderer.snapshot(*scene.stage, 2048, 1536);
    render::Image image(2048, 1536);
    std::memcpy(cairo_image_surface_get_data(image.surface()), pixels->pixels().data(),
                pixels->pixels().size() * 4);
    cairo_surface_mark_dirty(image.surface());
    size_t bytes = 0;
    for (auto _ : state) {
        std::thread worker([&] { bytes = render::encodePng(image).size(); });
        worker.join();
    }
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_PngEncodeOnWorker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
