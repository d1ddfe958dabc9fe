#pragma once
// The backdrop layer's pixels in the cairo backend: an image surface of the screen's format
// and size, with a context on it.

#include <cairo.h>

#include <vector>

#include "render/PixelRect.hpp"

namespace fp::render {

class BackdropPixels {
public:
    BackdropPixels() = default;
    ~BackdropPixels();
    BackdropPixels(const BackdropPixels&) = delete;
    BackdropPixels& operator=(const BackdropPixels&) = delete;

    // A context on its pixels, of this format and size (made anew when they differ).
    cairo_t* contextFor(cairo_format_t format, int width, int height);
    cairo_surface_t* surface() const { return surface_; }
    // Copies its pixels within `rects` onto the same places of `screen`, an image surface of
    // its format and size, row by row (a plain copy, which cairo would route through more
    // general compositing).
    void copyTo(cairo_surface_t* screen, const std::vector<PixelRect>& rects) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace fp::render
