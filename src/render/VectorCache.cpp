#include "render/VectorCache.hpp"

#include <cmath>

#include "render/ArtCache.hpp"
#include "render/GraphicsPainter.hpp"

namespace fp::render {

namespace {

using runtime::GraphicsCommand;

// The one filled rectangle a drawing is, if it is only that (no lines).
struct FilledRect {
    const GraphicsCommand* fill = nullptr;
    const GraphicsCommand* rect = nullptr;
};
FilledRect soleFilledRect(const runtime::Graphics& g) {
    const GraphicsCommand* fill = nullptr;
    const GraphicsCommand* rect = nullptr;
    for (const GraphicsCommand& c : g.commands()) {
        switch (c.kind) {
            case GraphicsCommand::Kind::LineStyle:
                if (!std::isnan(c.v[0])) return {};
                break;
            case GraphicsCommand::Kind::BeginFill:
                if (fill || rect) return {};
                fill = &c;
                break;
            case GraphicsCommand::Kind::Rect:
                if (!fill || rect) return {};
                rect = &c;
                break;
            case GraphicsCommand::Kind::EndFill:
                if (!rect) return {};
                break;
            default:
                return {};
        }
    }
    return rect ? FilledRect{fill, rect} : FilledRect{};
}

// Whether `r` lies on whole device pixels through `m` (unturned): then filling it straight
// puts down the very pixels its raster would, however it is clipped.
bool onWholePixels(const cairo_matrix_t& m, const GraphicsCommand& r) {
    if (m.yx != 0 || m.xy != 0) return false;
    const double edges[] = {m.xx * r.v[0] + m.x0, m.xx * (r.v[0] + r.v[2]) + m.x0,
                            m.yy * r.v[1] + m.y0, m.yy * (r.v[1] + r.v[3]) + m.y0};
    for (double e : edges)
        if (!std::isfinite(e) || std::abs(e - std::round(e)) > 1e-6) return false;
    return true;
}

}  // namespace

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
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // A screen-sized fill (a flash, a dimmed backdrop) is cheaper filled straight than drawn
    // from a raster, which would also take a screen's worth of memory.
    if (const FilledRect only = soleFilledRect(g); only.rect && onWholePixels(m, *only.rect)) {
        const std::uint32_t rgb = only.fill->color;
        cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                              (rgb & 0xFF) / 255.0, only.fill->alpha * alpha);
        cairo_new_path(cr);
        cairo_rectangle(cr, only.rect->v[0], only.rect->v[1], only.rect->v[2], only.rect->v[3]);
        cairo_fill(cr);
        return;
    }
    runtime::Rect bounds = g.bounds();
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
