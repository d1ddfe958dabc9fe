#include "render/BackdropPixels.hpp"

namespace fp::render {

BackdropPixels::~BackdropPixels() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_t* BackdropPixels::contextFor(cairo_format_t format, int width, int height) {
    if (surface_ && cairo_image_surface_get_width(surface_) == width &&
        cairo_image_surface_get_height(surface_) == height &&
        cairo_image_surface_get_format(surface_) == format) {
        return context_;
    }
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(format, width, height);
    context_ = cairo_create(surface_);
    return context_;
}

}  // namespace fp::render
