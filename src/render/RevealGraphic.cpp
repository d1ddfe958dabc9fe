#include "render/RevealGraphic.hpp"

#include "render/ArtCache.hpp"

namespace fp::render {

RevealGraphic::RevealGraphic(std::shared_ptr<SvgArt> art,
                             std::shared_ptr<const BrushStrokes> strokes)
    : art_(std::move(art)), strokes_(std::move(strokes)) {}

runtime::Rect RevealGraphic::contentBounds() const {
    if (!art_) return {};
    return {0, 0, art_->width(), art_->height()};
}

void RevealGraphic::draw(cairo_t* cr, ArtCache& cache, double alpha) const {
    if (!art_ || progress() <= 0) return;
    if (progress() >= 1 || !strokes_) {
        cache.draw(cr, art_, alpha);
        return;
    }
    // The drawing, kept only where the brush has passed.
    cairo_push_group(cr);
    cache.draw(cr, art_, 1.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, strokes_->brushWidth());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    strokes_->appendPath(cr, progress());
    cairo_stroke(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

bool RevealGraphic::paintedAt(runtime::Point local, ArtCache& cache) const {
    return progress() > 0 && cache.alphaAt(art_, local.x, local.y) > 0;
}

}  // namespace fp::render
