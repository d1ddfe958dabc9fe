#include "platform/web/render/WebProgressing.hpp"

#include <cmath>

#include "platform/web/render/WebArtCache.hpp"

namespace fp::platform::web {

using runtime::Rect;

runtime::Rect WebProgress::contentBounds() const {
    Rect r;
    if (fill_) r = r.united({0, 0, fill_->width(), fill_->height()});
    if (back_) r = r.united({0, 0, back_->width(), back_->height()});
    return r;
}

Rect WebProgress::changeBetween(double a, double b) const {
    return fill_ ? stripBetween(fill_->width(), fill_->height(), a, b) : Rect{};
}

Rect WebReveal::contentBounds() const {
    return art_ ? Rect{0, 0, art_->width(), art_->height()} : Rect{};
}

const runtime::BrushTrail* WebReveal::trail() const {
    auto* area = dynamic_cast<const runtime::PaintedArea*>(parent());
    return area ? &area->brushTrail() : nullptr;
}

const canvas::CanvasMask* WebReveal::maskAt(double scaleX, double scaleY) const {
    return mask_ && mask_->scaleX() == scaleX && mask_->scaleY() == scaleY ? mask_.get() : nullptr;
}

runtime::Point WebReveal::fillCentre(const runtime::BrushTrail& trail) const {
    if (!trail.hasLastPoint()) return {art_->width() / 2, art_->height() / 2};
    return transform().inverted().apply(trail.lastPoint());
}

void WebReveal::stampInto(canvas::CanvasMask& mask, const runtime::BrushTrail& trail,
                          std::size_t& stamped, double& filled, std::vector<Rect>* changed) const {
    // The trail is in the clip's space; the mask in this drawing's.
    const runtime::Matrix toHere = transform().inverted();
    const double widthHere = std::sqrt(std::abs(toHere.a * toHere.d - toHere.b * toHere.c));
    const auto& segments = trail.segments();
    for (; stamped < segments.size(); ++stamped) {
        const auto& s = segments[stamped];
        const Rect part =
            mask.stampSegment(toHere.apply(s.from), toHere.apply(s.to), s.width * widthHere);
        if (changed && !part.empty()) changed->push_back(part);
    }
    if (trail.fill() > filled) {
        filled = trail.fill();
        Rect parts[canvas::CanvasMask::kFillParts];
        const std::size_t count = mask.fillFrom(fillCentre(trail), filled, parts);
        if (changed) changed->insert(changed->end(), parts, parts + count);
    }
}

void WebReveal::clipFrameChanged() {
    if (!trail()) ProgressingObject::clipFrameChanged();
}

void WebReveal::trailGrew() {
    const runtime::BrushTrail* painted = trail();
    if (!painted || !art_) return;
    // Not made yet: made, with everything so far, before it is first drawn.
    if (!mask_) return reportChangedWhole();
    std::vector<Rect> changed;
    stampInto(*mask_, *painted, stamped_, filled_, &changed);
    for (const Rect& part : changed) reportChanged(part);
}

void WebReveal::prepare(WebArtCache& cache, const runtime::Matrix& m) {
    const runtime::BrushTrail* painted = trail();
    if (!art_ || !painted || painted->empty() || painted->fill() >= 1) return;
    // The mask lies on the same pixel grid as the art's raster at this scale.
    const WebArtCache::Raster r = cache.raster(*art_, m);
    if (!r.surface || maskAt(r.scaleX, r.scaleY)) return;
    mask_ = std::make_unique<canvas::CanvasMask>(art_->width(), art_->height(), r.scaleX,
                                                 r.scaleY);
    stamped_ = 0;
    filled_ = 0;
    stampInto(*mask_, *painted, stamped_, filled_, nullptr);
}

canvas::CanvasMask WebReveal::maskOfOwn(double scaleX, double scaleY) const {
    canvas::CanvasMask own(art_ ? art_->width() : 0, art_ ? art_->height() : 0, scaleX, scaleY);
    std::size_t stamped = 0;
    double filled = 0;
    if (const runtime::BrushTrail* painted = trail(); painted && art_)
        stampInto(own, *painted, stamped, filled, nullptr);
    return own;
}

}  // namespace fp::platform::web
