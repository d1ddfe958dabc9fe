#pragma once
// What the renderer draws bitmaps from: a cairo view of each bitmap's pixels, remade when
// its buffer moves or its pixels are touch()ed, and copies of it smoothed to the scales it
// is shown at (a few, the latest used kept), so a bitmap that breathes is filtered once per
// scale step, not every frame. Small copies take the fine raster steps and are drawn at
// their own scale, on whole pixels. UI thread only.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/Bitmap.hpp"

namespace fp::render {

class BitmapRasters {
public:
    BitmapRasters();
    ~BitmapRasters();
    BitmapRasters(const BitmapRasters&) = delete;
    BitmapRasters& operator=(const BitmapRasters&) = delete;

    // Brings every view up to its bitmap's pixels; true when some were touch()ed since.
    bool refreshTouched();
    // Forgets the views of bitmaps that are gone.
    void sweep();
    // The digest (render/Look.hpp) of what draw() puts down for `bitmap` through `m`.
    std::uint64_t look(const runtime::Bitmap& bitmap, const cairo_matrix_t& m, double alpha);
    // Draws `bitmap` at `cr`'s current transform, colours times `alpha`.
    void draw(cairo_t* cr, const runtime::Bitmap& bitmap, double alpha);

private:
    struct View;
    View& viewOf(const std::shared_ptr<runtime::BitmapData>& data);

    std::unordered_map<const runtime::BitmapData*, std::unique_ptr<View>> views_;
};

}  // namespace fp::render
