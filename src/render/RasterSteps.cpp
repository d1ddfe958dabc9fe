#include "render/RasterSteps.hpp"

namespace fp::render::RasterSteps {

void setSource(cairo_t* cr, cairo_surface_t* raster, double scaleX, double scaleY, bool fine,
               double middleX, double middleY) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (copiedWhole(m, scaleX, scaleY, fine)) {
        const Origin at = wholeOrigin(m, scaleX, scaleY, middleX, middleY);
        cairo_matrix_t snapped;
        cairo_matrix_init_translate(&snapped, double(at.x), double(at.y));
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
          double alpha, double middleX, double middleY) {
    cairo_save(cr);
    setSource(cr, raster, scaleX, scaleY, fine, middleX, middleY);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace fp::render::RasterSteps
