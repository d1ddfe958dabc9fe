#include "render/VectorCache.hpp"

#include <cmath>

#include "render/ArtCache.hpp"
#include "render/GraphicsPainter.hpp"

namespace fp::render {

bool VectorCache::fresh(const Entry& e, const runtime::DisplayObject& owner,
                        const runtime::Graphics& g, double sx, double sy) const {
    auto alive = e.owner.lock();
    return alive.get() == &owner && e.version == g.version() &&
           std::abs(sx / e.scaleX - 1) <= ArtCache::kTolerance &&
           std::abs(sy / e.scaleY - 1) <= ArtCache::kTolerance;
}

void VectorCache::draw(cairo_t* cr, const runtime::DisplayObject& owner, const runtime::Graphics& g,
                       double alpha) {
    if (g.empty() || !(alpha > 0)) return;
    runtime::Rect bounds = g.bounds();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double sx = std::hypot(m.xx, m.yx);
    double sy = std::hypot(m.xy, m.yy);
    double pixels = bounds.width * sx * bounds.height * sy;
    if (!(sx > 1e-6) || !(sy > 1e-6) || bounds.empty() ||
        pixels > static_cast<double>(ArtCache::kMaxRasterPixels)) {
        GraphicsPainter::paint(cr, g, alpha);  // nothing worth caching: draw straight
        return;
    }
    Entry& e = entries_[&g];
    if (!fresh(e, owner, g, sx, sy)) {
        // One pixel of margin on each side for antialiased edges.
        e.originX = std::floor(bounds.x * sx) - 1;
        e.originY = std::floor(bounds.y * sy) - 1;
        int w = static_cast<int>(std::ceil(bounds.right() * sx) - e.originX) + 1;
        int h = static_cast<int>(std::ceil(bounds.bottom() * sy) - e.originY) + 1;
        e.image = Image(w, h);
        e.owner = owner.weak_from_this();
        e.version = g.version();
        e.scaleX = sx;
        e.scaleY = sy;
        ++rasterisations_;
        if (!e.image.empty()) {
            cairo_t* raster = cairo_create(e.image.surface());
            cairo_translate(raster, -e.originX, -e.originY);
            cairo_scale(raster, sx, sy);
            GraphicsPainter::paint(raster, g, 1.0);
            cairo_destroy(raster);
        }
    }
    if (e.image.empty()) return;
    cairo_save(cr);
    cairo_scale(cr, 1 / e.scaleX, 1 / e.scaleY);
    cairo_set_source_surface(cr, e.image.surface(), e.originX, e.originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

void VectorCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fp::render
