#include "render/ProgressGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "render/ArtCache.hpp"

namespace fp::render {

ProgressGraphic::ProgressGraphic(std::shared_ptr<SvgArt> fill, std::shared_ptr<SvgArt> back)
    : fill_(std::move(fill)), back_(std::move(back)) {}

runtime::Rect ProgressGraphic::contentBounds() const {
    runtime::Rect r;
    if (fill_) r = r.united({0, 0, fill_->width(), fill_->height()});
    if (back_) r = r.united({0, 0, back_->width(), back_->height()});
    return r;
}

void ProgressGraphic::draw(cairo_t* cr, ArtCache& cache, double alpha) const {
    if (back_) cache.draw(cr, back_, alpha);
    if (!fill_ || progress() <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, fill_->width() * progress(), fill_->height());
    cairo_clip(cr);
    cache.draw(cr, fill_, alpha);
    cairo_restore(cr);
}

// The fill's strip between the two shares (clamped as draw() does).
runtime::Rect ProgressGraphic::changeBetween(double a, double b) const {
    return fill_ ? stripBetween(fill_->width(), fill_->height(), a, b) : runtime::Rect{};
}

bool ProgressGraphic::paintedAt(runtime::Point local, ArtCache& cache) const {
    if (back_ && cache.alphaAt(back_, local.x, local.y) > 0) return true;
    return fill_ && progress() > 0 && local.x < fill_->width() * progress() &&
           cache.alphaAt(fill_, local.x, local.y) > 0;
}

void ProgressGraphic::keepArt(ArtCache& cache) const {
    cache.keep(fill_.get());
    cache.keep(back_.get());
}

}  // namespace fp::render
