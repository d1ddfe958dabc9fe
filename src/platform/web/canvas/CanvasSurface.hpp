#pragma once
// A canvas of the page to draw on: the screen (the game's canvas, its backing store at the
// page's devicePixelRatio) or an offscreen one, such as a drawing's raster or a bitmap's
// pixels. Pixel rectangles are device pixels of the surface. Main thread only.

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/BitmapData.hpp"
#include "runtime/Matrix.hpp"

namespace fp::platform::web::canvas {

struct CanvasRect {
    int x = 0, y = 0, width = 0, height = 0;
};
static_assert(sizeof(CanvasRect) == 4 * sizeof(int), "handed to the page as four ints a rectangle");

// How a raster is laid over a surface: `place` maps the drawing's own units to the target's
// pixels, and the raster holds (scaleX, scaleY) of its pixels per unit; a fine raster (a
// fine raster step's) is copied at its own scale whenever it is unturned and unmirrored.
struct RasterPlacement {
    runtime::Matrix place;
    double scaleX = 1, scaleY = 1;
    bool fine = false;
};

class CanvasSurface {
public:
    // An offscreen canvas of this many pixels (at least one each way), all transparent.
    CanvasSurface(int width, int height);
    // The game's canvas.
    static CanvasSurface screen();
    // A canvas the page made for us (its surface id), owned from now on.
    static CanvasSurface adopt(int id) { return CanvasSurface(Adopt{}, id); }
    // A surface holding `bitmap`'s pixels.
    static CanvasSurface ofBitmap(const runtime::BitmapData& bitmap);
    ~CanvasSurface();
    CanvasSurface(CanvasSurface&& other) noexcept;
    CanvasSurface& operator=(CanvasSurface&& other) noexcept;
    CanvasSurface(const CanvasSurface&) = delete;
    CanvasSurface& operator=(const CanvasSurface&) = delete;

    int id() const { return id_; }
    int width() const;
    int height() const;

    void clear(const CanvasRect& r);
    // Paints `raster` at `alpha` as RasterPlacement says, within `clips` (none: everywhere)
    // but outside `except`. Copied on whole pixels, unfiltered, when one raster pixel lands on
    // one device pixel unturned; resampled bilinearly otherwise.
    void blit(const CanvasSurface& raster, const RasterPlacement& at, double alpha,
              std::span<const CanvasRect> clips = {}, std::span<const CanvasRect> except = {});
    // Replaces the pixels from the top-left corner with `bitmap`'s.
    void putBitmap(const runtime::BitmapData& bitmap);
    // The pixels of `r` (premultiplied 0xAARRGGBB).
    runtime::BitmapData readPixels(const CanvasRect& r) const;
    // The pixels of `r` as PNG file bytes.
    std::vector<std::uint8_t> png(const CanvasRect& r) const;

private:
    struct Adopt {};
    CanvasSurface(Adopt, int id) : id_(id) {}
    int id_ = -1;  // -1: moved from
};

// The pixels of a width x height raster that a blit as `at` reads to paint the target's
// `area` (with a pixel round them for the resampling); empty when it reads none.
CanvasRect rasterPixelsFor(const RasterPlacement& at, const CanvasRect& area, int width,
                           int height);

}  // namespace fp::platform::web::canvas
