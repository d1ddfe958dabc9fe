#include "render/FrozenStage.hpp"

namespace fp::render {

FrozenStage::~FrozenStage() {
    for (const Piece& p : pieces_) cairo_surface_destroy(p.raster);
}

bool FrozenStage::addArt(ArtCache& cache, const std::shared_ptr<SvgArt>& art,
                         const cairo_matrix_t& m, double alpha) {
    if (!art || !(alpha > 0)) return true;
    cairo_matrix_t at;
    if (const Image* turned = cache.turnedRaster(art, m, at)) {
        pieces_.push_back({cairo_surface_reference(turned->surface()), ArtCache::Raster{}, at, alpha});
        return true;
    }
    ArtCache::Raster r = cache.rasterAt(art, m);
    if (r.scaleX <= 0 || r.scaleY <= 0) return true;
    if (!r.image) return false;
    cairo_surface_t* raster = cairo_surface_reference(r.image->surface());
    r.image = nullptr;
    pieces_.push_back({raster, r, m, alpha});
    return true;
}

void FrozenStage::paint(cairo_t* cr) const {
    for (const Piece& p : pieces_) {
        // A surface object of this thread's own over the shared, never-changing pixels: cairo
        // keeps per-surface state that two threads must not share.
        cairo_surface_t* view = cairo_image_surface_create_for_data(
            cairo_image_surface_get_data(p.raster), cairo_image_surface_get_format(p.raster),
            cairo_image_surface_get_width(p.raster), cairo_image_surface_get_height(p.raster),
            cairo_image_surface_get_stride(p.raster));
        cairo_set_matrix(cr, &p.matrix);
        ArtCache::paintRaster(cr, view, p.from, p.alpha);
        cairo_surface_destroy(view);
    }
}

void FrozenStage::paintInto(std::uint32_t* pixels, int width, int top, int rows) const {
    auto* bytes = reinterpret_cast<unsigned char*>(pixels);
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, rows, width * 4);
    cairo_surface_set_device_offset(s, 0, -top);
    cairo_t* cr = cairo_create(s);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
}

}  // namespace fp::render
