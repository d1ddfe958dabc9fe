#include "platform/web/canvas/CanvasSurface.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/api/WholePixels.hpp"

namespace fp::platform::web::canvas {
namespace {

// clang-format off
EM_JS(int, fp_canvas_new, (int width, int height), { return facepaintCanvas.newSurface(width, height, false); });
EM_JS(void, fp_canvas_free, (int id), { facepaintCanvas.freeSurface(id); });
EM_JS(int, fp_canvas_width, (int id), { return facepaintCanvas.size(id)[0]; });
EM_JS(int, fp_canvas_height, (int id), { return facepaintCanvas.size(id)[1]; });
EM_JS(void, fp_canvas_clear, (int id, int x, int y, int w, int h), { facepaintCanvas.clear(id, x, y, w, h); });
EM_JS(void, fp_canvas_blit, (int target, int raster, const double* m, double alpha, int whole,
                             const int* rects, int count, const int* except, int excepted), {
    facepaintCanvas.blit(target, raster, HEAPF64.slice(m >> 3, (m >> 3) + 6), alpha, whole !== 0,
                         HEAP32.slice(rects >> 2, (rects >> 2) + count * 4),
                         HEAP32.slice(except >> 2, (except >> 2) + excepted * 4));
});
EM_JS(void, fp_canvas_put_bitmap, (int id, const std::uint32_t* pixels, int w, int h), {
    facepaintCanvas.putBitmap(id, HEAPU8.subarray(pixels, pixels + w * h * 4), w, h);
});
EM_JS(void, fp_canvas_read, (int id, int x, int y, int w, int h, std::uint32_t* into), {
    facepaintCanvas.readPixels(id, x, y, w, h, HEAPU8.subarray(into, into + w * h * 4));
});
// The PNG's bytes, malloc'd; its size in *size.
EM_JS(std::uint8_t*, fp_canvas_png, (int id, int x, int y, int w, int h, int* size), {
    const bytes = facepaintCanvas.png(id, x, y, w, h);
    const at = _malloc(bytes.length);
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
});
// clang-format on

}  // namespace

CanvasSurface::CanvasSurface(int width, int height)
    : id_(fp_canvas_new(std::max(1, width), std::max(1, height))) {}

CanvasSurface CanvasSurface::screen() {
    return CanvasSurface(Adopt{}, 0);
}

CanvasSurface CanvasSurface::ofBitmap(const runtime::BitmapData& bitmap) {
    CanvasSurface s(bitmap.width(), bitmap.height());
    s.putBitmap(bitmap);
    return s;
}

CanvasSurface::~CanvasSurface() {
    if (id_ > 0) fp_canvas_free(id_);
}

CanvasSurface::CanvasSurface(CanvasSurface&& other) noexcept : id_(other.id_) {
    other.id_ = -1;
}

CanvasSurface& CanvasSurface::operator=(CanvasSurface&& other) noexcept {
    if (this != &other) {
        if (id_ > 0) fp_canvas_free(id_);
        id_ = other.id_;
        other.id_ = -1;
    }
    return *this;
}

int CanvasSurface::width() const {
    return fp_canvas_width(id_);
}

int CanvasSurface::height() const {
    return fp_canvas_height(id_);
}

void CanvasSurface::clear(const CanvasRect& r) {
    fp_canvas_clear(id_, r.x, r.y, r.width, r.height);
}

namespace {

// From raster pixels: back to drawing units, then through the placement.
runtime::Matrix fromRaster(const RasterPlacement& at) {
    const runtime::Matrix& p = at.place;
    return {p.a / at.scaleX, p.b / at.scaleX, p.c / at.scaleY, p.d / at.scaleY, p.tx, p.ty};
}

}  // namespace

CanvasRect rasterPixelsFor(const RasterPlacement& at, const CanvasRect& area, int width,
                           int height) {
    if (!(at.scaleX > 0) || !(at.scaleY > 0)) return {};
    const runtime::Rect r = fromRaster(at).inverted().apply(
        runtime::Rect{double(area.x), double(area.y), double(area.width), double(area.height)});
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height))
        return {};
    const auto clampTo = [](double v, int most) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(most)));
    };
    const int x0 = clampTo(std::floor(r.x) - 1, width), y0 = clampTo(std::floor(r.y) - 1, height);
    const int x1 = clampTo(std::ceil(r.right()) + 1, width);
    const int y1 = clampTo(std::ceil(r.bottom()) + 1, height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

void CanvasSurface::blit(const CanvasSurface& raster, const RasterPlacement& at, double alpha,
                         std::span<const CanvasRect> clips, std::span<const CanvasRect> except) {
    if (!(alpha > 0) || !(at.scaleX > 0) || !(at.scaleY > 0)) return;
    const bool whole = fp::render::RasterSteps::copiedWhole(at.place, at.scaleX, at.scaleY, at.fine);
    const runtime::Matrix f = fromRaster(at);
    const double m[6] = {f.a, f.b, f.c, f.d, f.tx, f.ty};
    fp_canvas_blit(id_, raster.id_, m, std::min(alpha, 1.0), whole ? 1 : 0,
                   reinterpret_cast<const int*>(clips.data()), static_cast<int>(clips.size()),
                   reinterpret_cast<const int*>(except.data()), static_cast<int>(except.size()));
}

void CanvasSurface::putBitmap(const runtime::BitmapData& bitmap) {
    if (bitmap.empty() || !bitmap.hasAllPixels()) return;
    fp_canvas_put_bitmap(id_, bitmap.pixels().data(), bitmap.width(), bitmap.height());
}

runtime::BitmapData CanvasSurface::readPixels(const CanvasRect& r) const {
    runtime::BitmapData out(r.width, r.height);
    if (!out.empty()) fp_canvas_read(id_, r.x, r.y, r.width, r.height, out.pixels().data());
    return out;
}

std::vector<std::uint8_t> CanvasSurface::png(const CanvasRect& r) const {
    if (r.width <= 0 || r.height <= 0) return {};
    int size = 0;
    std::uint8_t* bytes = fp_canvas_png(id_, r.x, r.y, r.width, r.height, &size);
    std::vector<std::uint8_t> out(bytes, bytes + size);
    std::free(bytes);
    return out;
}

}  // namespace fp::platform::web::canvas
