#pragma once
// The raster steps' rules (RasterStepRules.hpp) for cairo's matrices, and the one blit
// that shows a raster either way: on whole pixels or resampled.

#include <cairo.h>

#include "render/RasterStepRules.hpp"

namespace fp::render::RasterSteps {

inline runtime::Matrix fromCairo(const cairo_matrix_t& m) {
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}
inline bool pixelForPixel(const cairo_matrix_t& m, double scaleX, double scaleY) {
    return pixelForPixel(fromCairo(m), scaleX, scaleY);
}
inline bool copiedWhole(const cairo_matrix_t& m, double scaleX, double scaleY, bool fine) {
    return copiedWhole(fromCairo(m), scaleX, scaleY, fine);
}
inline Origin wholeOrigin(const cairo_matrix_t& m, double scaleX, double scaleY, double middleX,
                          double middleY) {
    return wholeOrigin(fromCairo(m), scaleX, scaleY, middleX, middleY);
}
// Makes `raster` (made at (scaleX, scaleY)) the source of `cr` at its current transform:
// on whole pixels and unfiltered when copied whole (at wholeOrigin, centred on the drawing's
// middle (middleX, middleY) when that is given), else scaled back and bilinear. Changes the
// transform: save and restore around it.
void setSource(cairo_t* cr, cairo_surface_t* raster, double scaleX, double scaleY, bool fine,
               double middleX = 0, double middleY = 0);
// Paints `raster` so, at `alpha`.
void blit(cairo_t* cr, cairo_surface_t* raster, double scaleX, double scaleY, bool fine,
          double alpha, double middleX = 0, double middleY = 0);

}  // namespace fp::render::RasterSteps
