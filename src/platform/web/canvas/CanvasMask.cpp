#include "platform/web/canvas/CanvasMask.hpp"

#include <emscripten.h>

#include <algorithm>

namespace fp::platform::web::canvas {
namespace {

// clang-format off
EM_JS(int, fp_mask_new, (int width, int height), { return facepaintCanvas.newSurface(width, height, true); });
EM_JS(void, fp_mask_stamp, (int id, double sx, double sy, double x0, double y0, double x1, double y1,
                            double width, double core, double fringeAlpha), {
    facepaintCanvas.stampSegment(id, sx, sy, x0, y0, x1, y1, width, core, fringeAlpha);
});
EM_JS(void, fp_mask_disc, (int id, double sx, double sy, double cx, double cy, double radius,
                           double fringe, double fringeAlpha, int x0, int y0, int x1, int y1), {
    facepaintCanvas.fillDisc(id, sx, sy, cx, cy, radius, fringe, fringeAlpha, x0, y0, x1, y1);
});
EM_JS(void, fp_mask_fill_whole, (int id), { facepaintCanvas.fillWhole(id); });
EM_JS(int, fp_mask_alpha, (int id, int x, int y), { return facepaintCanvas.alphaAt(id, x, y); });
EM_JS(void, fp_mask_reveal, (int into, int art, int mask, const int* rects, int count), {
    facepaintCanvas.reveal(into, art, mask, HEAP32.slice(rects >> 2, (rects >> 2) + count * 4));
});
// clang-format on

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool finite(runtime::Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

CanvasMask::CanvasMask(double width, double height, double scaleX, double scaleY) {
    if (!positive(width) || !positive(height) || !positive(scaleX) || !positive(scaleY)) return;
    const double pw = std::ceil(width * scaleX), ph = std::ceil(height * scaleY);
    if (pw > 16384 || ph > 16384) return;
    geometry_ = render::MaskGeometry(width, height, scaleX, scaleY);
    pixelsWide_ = static_cast<int>(pw);
    pixelsHigh_ = static_cast<int>(ph);
    surface_ = CanvasSurface::adopt(fp_mask_new(pixelsWide_, pixelsHigh_));
}

runtime::Rect CanvasMask::stampSegment(runtime::Point from, runtime::Point to, double brushWidth) {
    if (empty() || full_ || !finite(from) || !finite(to) || !positive(brushWidth)) return {};
    const runtime::Rect changed = geometry_.strokeReach(from, to, brushWidth);
    if (changed.empty()) return {};
    fp_mask_stamp(surface_->id(), geometry_.scaleX(), geometry_.scaleY(), from.x, from.y, to.x,
                  to.y, brushWidth, kCore, kFringeAlpha);
    return changed;
}

std::size_t CanvasMask::fillFrom(runtime::Point centre, double fraction,
                                 runtime::Rect (&parts)[kFillParts]) {
    if (empty() || full_ || !std::isfinite(fraction) || !(fraction > 0)) return 0;
    if (fraction >= 1 || !finite(centre)) {
        fp_mask_fill_whole(surface_->id());
        full_ = true;
        parts[0] = {0, 0, geometry_.width(), geometry_.height()};
        return 1;
    }
    const render::MaskGeometry::Disc disc = geometry_.discAt(centre, fraction);
    // Inside the last fill's core (a couple of pixels in) every pixel is painted already.
    const double done =
        fillCentre_ == centre ? std::max(0.0, filledRadius_ - geometry_.coreMargin()) : 0.0;
    fillCentre_ = centre;
    filledRadius_ = std::max(filledRadius_, disc.radius);
    const double reach = render::MaskGeometry::fillReach(disc);
    const runtime::Rect changed =
        geometry_.within({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach});
    if (changed.empty()) return 0;
    // Only the ring it grows by is read and written again: within it every pixel is painted.
    const std::size_t count = geometry_.ringParts(centre, done, reach + geometry_.coreMargin(), parts);
    const double sx = geometry_.scaleX(), sy = geometry_.scaleY();
    const auto pixel = [](double v, int most) { return std::clamp(static_cast<int>(v), 0, most); };
    for (std::size_t i = 0; i < count; ++i) {
        const runtime::Rect& part = parts[i];
        fp_mask_disc(surface_->id(), sx, sy, centre.x, centre.y, disc.radius, disc.fringe,
                     kFringeAlpha, pixel(std::floor(part.x * sx), pixelsWide_),
                     pixel(std::floor(part.y * sy), pixelsHigh_),
                     pixel(std::ceil(part.right() * sx), pixelsWide_),
                     pixel(std::ceil(part.bottom() * sy), pixelsHigh_));
    }
    return count;
}

int CanvasMask::alphaAt(double x, double y) const {
    if (empty() || !(x >= 0) || !(y >= 0) || x >= geometry_.width() || y >= geometry_.height())
        return 0;
    const int px = static_cast<int>(x * geometry_.scaleX()),
              py = static_cast<int>(y * geometry_.scaleY());
    if (px >= pixelsWide_ || py >= pixelsHigh_) return 0;
    return fp_mask_alpha(surface_->id(), px, py);
}

void CanvasMask::reveal(const CanvasSurface& art, CanvasSurface& into,
                        std::span<const CanvasRect> within) const {
    if (empty()) return;
    fp_mask_reveal(into.id(), art.id(), surface_->id(),
                   reinterpret_cast<const int*>(within.data()), static_cast<int>(within.size()));
}

}  // namespace fp::platform::web::canvas
