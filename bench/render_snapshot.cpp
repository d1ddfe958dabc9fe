// Drawing the stage into a 2048 x 1536 image (a snapshot at twice the design size), and PNG
// encoding of that image on a worker thread.
#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>

#include "render/Png.hpp"
#include "render/Renderer.hpp"
#include "render_scene.hpp"
#include "runtime/Shape.hpp"

namespace {

using namespace fp;

struct Scene : render::bench::ArtScene {
    render::Renderer renderer;

    Scene() {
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
