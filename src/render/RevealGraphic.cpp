#include "render/RevealGraphic.hpp"

#include <cmath>

#include "render/ArtCache.hpp"
#include "render/FrozenStage.hpp"
#include "render/RasterSteps.hpp"
#include "runtime/BrushTrail.hpp"
#include "runtime/DisplayObjectContainer.hpp"

namespace fp::render {

RevealGraphic::RevealGraphic(std::shared_ptr<SvgArt> art,
                             std::shared_ptr<const BrushStrokes> strokes)
    : art_(std::move(art)), strokes_(std::move(strokes)) {}

RevealGraphic::~RevealGraphic() = default;

runtime::Rect RevealGraphic::contentBounds() const {
    if (!art_) return {};
    return {0, 0, art_->width(), art_->height()};
}

const runtime::BrushTrail* RevealGraphic::trail() const {
    auto* area = dynamic_cast<const runtime::PaintedArea*>(parent());
    return area ? &area->brushTrail() : nullptr;
}

void RevealGraphic::stampInto(StampedMask& mask, const runtime::BrushTrail& trail,
                              std::size_t& stamped, double& filled,
                              std::vector<runtime::Rect>* changed) const {
    // The trail is in the clip's space; the mask in this drawing's.
    const runtime::Matrix toHere = transform().inverted();
    const double widthHere = std::sqrt(std::abs(toHere.a * toHere.d - toHere.b * toHere.c));
    const auto& segments = trail.segments();
    for (; stamped < segments.size(); ++stamped) {
        const auto& s = segments[stamped];
        const runtime::Rect part =
            mask.stampSegment(toHere.apply(s.from), toHere.apply(s.to), s.width * widthHere);
        if (changed && !part.empty()) changed->push_back(part);
    }
    if (trail.fill() > filled) {
        filled = trail.fill();
        runtime::Rect parts[StampedMask::kFillParts];
        const std::size_t count = mask.fillFrom(fillCentre(trail), filled, parts);
        if (changed) changed->insert(changed->end(), parts, parts + count);
    }
}

runtime::Point RevealGraphic::fillCentre(const runtime::BrushTrail& trail) const {
    if (!trail.hasLastPoint()) return {art_->width() / 2, art_->height() / 2};
    return transform().inverted().apply(trail.lastPoint());
}

void RevealGraphic::clipFrameChanged() {
    if (!trail()) ProgressingGraphic::clipFrameChanged();
}

void RevealGraphic::trailGrew() {
    const runtime::BrushTrail* painted = trail();
    if (!painted || !art_) return;
    // Not made yet: made, with everything so far, before it is first drawn.
    if (!mask_) {
        reportChangedWhole();
        return;
    }
    changed_.clear();
    stampInto(*mask_, *painted, stamped_, filled_, &changed_);
    for (const runtime::Rect& part : changed_) reportChanged(part);
}

void RevealGraphic::prepare(ArtCache& cache, const cairo_matrix_t& m) {
    const runtime::BrushTrail* painted = trail();
    if (!art_ || !painted || painted->empty() || painted->fill() >= 1) return;
    // The mask lies on the same pixel grid as the art's raster at this scale.
    const ArtCache::Raster r = cache.rasterAt(art_, m);
    if (r.scaleX <= 0 || r.scaleY <= 0) return;
    if (mask_ && mask_->scaleX() == r.scaleX && mask_->scaleY() == r.scaleY) return;
    mask_ = std::make_unique<StampedMask>(art_->width(), art_->height(), r.scaleX, r.scaleY);
    stamped_ = 0;
    filled_ = 0;
    stampInto(*mask_, *painted, stamped_, filled_, nullptr);
}

void RevealGraphic::draw(cairo_t* cr, ArtCache& cache, double alpha) const {
    if (!art_ || !(alpha > 0)) return;
    const runtime::BrushTrail* painted = trail();
    if (!painted) {
        drawByProgress(cr, cache, alpha);
        return;
    }
    if (painted->empty()) return;  // nothing painted yet
    if (painted->fill() >= 1) {
        cache.draw(cr, art_, alpha);
        return;
    }
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const ArtCache::Raster r = cache.rasterAt(art_, m);
    if (r.scaleX <= 0 || r.scaleY <= 0) return;
    if (mask_ && mask_->scaleX() == r.scaleX && mask_->scaleY() == r.scaleY) {
        drawMasked(cr, r, *mask_, alpha);
        return;
    }
    // Not the scale frames are drawn at: a mask of this drawing's own.
    StampedMask own(art_->width(), art_->height(), r.scaleX, r.scaleY);
    std::size_t stamped = 0;
    double filled = 0;
    stampInto(own, *painted, stamped, filled, nullptr);
    drawMasked(cr, r, own, alpha);
}

void RevealGraphic::drawMasked(cairo_t* cr, const ArtCache::Raster& r, const StampedMask& mask,
                               double alpha) const {
    if (mask.empty()) return;
    cairo_save(cr);
    const bool group = !r.image || alpha < 1;
    if (group) cairo_push_group(cr);
    if (r.image) {
        // As the art cache draws the raster; the mask lies on its pixels.
        RasterSteps::setSource(cr, r.image->surface(), r.scaleX, r.scaleY, r.fine, r.middleX,
                               r.middleY);
        cairo_mask_surface(cr, mask.surface(), 0, 0);
    } else {
        // Too large for a raster: the vectors, kept only where the mask is painted.
        art_->draw(cr);
        cairo_scale(cr, 1.0 / r.scaleX, 1.0 / r.scaleY);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_mask_surface(cr, mask.surface(), 0, 0);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void RevealGraphic::drawByProgress(cairo_t* cr, ArtCache& cache, double alpha) const {
    if (progress() <= 0) return;
    if (progress() >= 1 || !strokes_) {
        cache.draw(cr, art_, alpha);
        return;
    }
    // The drawing, kept only where the planned strokes have passed.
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

void RevealGraphic::keepArt(ArtCache& cache) const {
    cache.keep(art_.get());
}

bool RevealGraphic::freeze(FrozenStage& into, ArtCache& cache, const cairo_matrix_t& m,
                           double alpha) const {
    if (!art_ || !(alpha > 0)) return true;
    if (const runtime::BrushTrail* painted = trail()) {
        if (painted->empty()) return true;
        return painted->fill() >= 1 && into.addArt(cache, art_, m, alpha);
    }
    if (progress() <= 0) return true;
    return (progress() >= 1 || !strokes_) && into.addArt(cache, art_, m, alpha);
}

}  // namespace fp::render
