#include "platform/HostOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace fp::platform {

HostOverlay::HostOverlay(host::HostFramework& host, std::function<double()> nowMs, bool withAds)
    : host_(host),
      nowMs_(std::move(nowMs)),
      withAds_(withAds),
      measureSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)),
      measure_(cairo_create(measureSurface_)) {}

HostOverlay::~HostOverlay() {
    cairo_destroy(measure_);
    cairo_surface_destroy(measureSurface_);
}

void HostOverlay::update(int width, int height, std::vector<render::PixelRect>& damage) {
    std::vector<host::OverlayPiece> now = host::OverlayPainter::pieces(
        measure_, width, height, host_, nowMs_(), withAds_);
    if (now == shown_) return;
    // A piece that came, went or changed damages its area; pieces alike (the dims under
    // two cards) are told apart by their count.
    const auto changed = [&](const host::OverlayPiece& p) {
        return std::count(now.begin(), now.end(), p) != std::count(shown_.begin(), shown_.end(), p);
    };
    for (const auto* list : {&shown_, &now})
        for (const auto& p : *list)
            if (changed(p)) damage.push_back(around(p.area));
    shown_ = std::move(now);
}

void HostOverlay::draw(cairo_t* cr, int width, int height) {
    for (const auto& piece : shown_)
        host::OverlayPainter::drawPiece(cr, width, height, piece, host_);
}

render::PixelRect HostOverlay::around(const host::OverlayRect& r) {
    if (!(r.width > 0) || !(r.height > 0)) return {};
    const int l = static_cast<int>(std::floor(r.x)) - 1, t = static_cast<int>(std::floor(r.y)) - 1;
    const int rt = static_cast<int>(std::ceil(r.x + r.width)) + 1;
    const int b = static_cast<int>(std::ceil(r.y + r.height)) + 1;
    return {l, t, rt - l, b - t};
}

}  // namespace fp::platform
