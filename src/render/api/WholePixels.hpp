#pragma once
// The rule of whole pixels, whatever draws the raster (cairo on the desktop, a canvas in the
// browser): when a raster made at (scaleX, scaleY) pixels per unit shows through `m` (its
// drawing's units -> device pixels) one of its pixels per device pixel, copied, not
// resampled.

#include <cmath>

#include "runtime/Matrix.hpp"

namespace fp::render::RasterSteps {

// Whether it does so through `m` itself, unturned (turns that cancel out leave crumbs of
// rounding that count as none).
inline bool pixelForPixel(const runtime::Matrix& m, double scaleX, double scaleY) {
    constexpr double kCrumb = 1e-9;
    return std::abs(m.b) < kCrumb * scaleX && std::abs(m.c) < kCrumb * scaleY && m.a > 0 &&
           m.d > 0 && std::abs(m.a / scaleX - 1) < kCrumb && std::abs(m.d / scaleY - 1) < kCrumb;
}

// Whether it is copied through `m` on whole pixels: a fine raster whenever `m` does not turn
// or mirror it (its own scale passes for the asked one), any other only pixel for pixel.
inline bool copiedWhole(const runtime::Matrix& m, double scaleX, double scaleY, bool fine) {
    if (!fine) return pixelForPixel(m, scaleX, scaleY);
    runtime::Matrix own = m;
    own.a = scaleX;
    own.d = scaleY;
    return m.a > 0 && m.d > 0 && pixelForPixel(own, scaleX, scaleY);
}

}  // namespace fp::render::RasterSteps
