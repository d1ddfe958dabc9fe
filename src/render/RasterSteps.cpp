#include "render/RasterSteps.hpp"

#include <cmath>

namespace fp::render::RasterSteps {

double stepFor(double longerSide) {
    if (longerSide <= kSmallSide) return kSmallStep;
    return longerSide <= kFineMaxSide ? kFineStep : kTolerance;
}

long bucketOf(double scale, double base, double step) {
    return std::lround(std::log(scale / base) / std::log1p(step));
}

double scaleOf(long bucket, double base, double step) {
    return bucket == 0 ? base : base * std::exp(double(bucket) * std::log1p(step));
}

bool pixelForPixel(const cairo_matrix_t& m, double scaleX, double scaleY) {
    constexpr double kCrumb = 1e-9;
    return std::abs(m.yx) < kCrumb * scaleX && std::abs(m.xy) < kCrumb * scaleY && m.xx > 0 &&
           m.yy > 0 && std::abs(m.xx / scaleX - 1) < kCrumb && std::abs(m.yy / scaleY - 1) < kCrumb;
}

bool copiedWhole(const cairo_matrix_t& m, double scaleX, double scaleY, bool fine) {
    if (!fine) return pixelForPixel(m, scaleX, scaleY);
    cairo_matrix_t own = m;
    own.xx = scaleX;
    own.yy = scaleY;
    return m.xx > 0 && m.yy > 0 && pixelForPixel(own, scaleX, scaleY);
}

void setSource(cairo_t* cr, cairo_surface_t* raster, double scaleX, double scaleY, bool fine) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (copiedWhole(m, scaleX, scaleY, fine)) {
        cairo_matrix_t snapped;
        cairo_matrix_init_translate(&snapped, std::round(m.x0), std::round(m.y0));
        cairo_set_matrix(cr, &snapped);
        cairo_set_source_surface(cr, raster, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    } else {
        cairo_scale(cr, 1.0 / scaleX, 1.0 / scaleY);
        cairo_set_source_surface(cr, raster, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    }
}

void blit(cairo_t* cr, cairo_surface_t* raster, double scaleX, double scaleY, bool fine,
          double alpha) {
    cairo_save(cr);
    setSource(cr, raster, scaleX, scaleY, fine);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace fp::render::RasterSteps
