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
EM_JS(void, fp_mask_reveal, (int into, int art, int mask), { facepaintCanvas.reveal(into, art, mask); });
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
    width_ = width;
    height_ = height;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    pixelsWide_ = static_cast<int>(pw);
    pixelsHigh_ = static_cast<int>(ph);
    surface_ = CanvasSurface::adopt(fp_mask_new(pixelsWide_, pixelsHigh_));
}

runtime::Rect CanvasMask::within(const runtime::Rect& r) const {
    const double l = std::max(0.0, r.x), t = std::max(0.0, r.y);
    const double rt = std::min(width_, r.right()), b = std::min(height_, r.bottom());
    if (rt <= l || b <= t) return {};
    return {l, t, rt - l, b - t};
}

runtime::Rect CanvasMask::stampSegment(runtime::Point from, runtime::Point to, double brushWidth) {
    if (empty() || full_ || !finite(from) || !finite(to) || !positive(brushWidth)) return {};
    const double r = brushWidth / 2 + 1;  // a unit more for the soft edge
    const runtime::Rect changed =
        within({std::min(from.x, to.x) - r, std::min(from.y, to.y) - r,
                std::abs(to.x - from.x) + 2 * r, std::abs(to.y - from.y) + 2 * r});
    if (changed.empty()) return {};
    fp_mask_stamp(surface_->id(), scaleX_, scaleY_, from.x, from.y, to.x, to.y, brushWidth, kCore,
                  kFringeAlpha);
    return changed;
}

CanvasMask::Disc CanvasMask::discAt(runtime::Point centre, double fraction) const {
    const double reach =
        std::hypot(std::max(centre.x, width_ - centre.x), std::max(centre.y, height_ - centre.y));
    return {reach * fraction, reach * 0.1};
}

std::size_t CanvasMask::fillFrom(runtime::Point centre, double fraction,
                                 runtime::Rect (&parts)[kFillParts]) {
    if (empty() || full_ || !std::isfinite(fraction) || !(fraction > 0)) return 0;
    if (fraction >= 1 || !finite(centre)) {
        fp_mask_fill_whole(surface_->id());
        full_ = true;
        parts[0] = {0, 0, width_, height_};
        return 1;
    }
    const Disc disc = discAt(centre, fraction);
    // Inside the last fill's core (a couple of pixels in) every pixel is painted already.
    const double done = fillCentre_ == centre ? std::max(0.0, filledRadius_ - coreMargin()) : 0.0;
    fillCentre_ = centre;
    filledRadius_ = std::max(filledRadius_, disc.radius);
    const double reach = disc.radius + disc.fringe + 1;
    const runtime::Rect changed =
        within({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach});
    if (changed.empty()) return 0;
    const int x0 = std::clamp(static_cast<int>(std::floor(changed.x * scaleX_)), 0, pixelsWide_);
    const int y0 = std::clamp(static_cast<int>(std::floor(changed.y * scaleY_)), 0, pixelsHigh_);
    const int x1 =
        std::clamp(static_cast<int>(std::ceil(changed.right() * scaleX_)), 0, pixelsWide_);
    const int y1 =
        std::clamp(static_cast<int>(std::ceil(changed.bottom() * scaleY_)), 0, pixelsHigh_);
    fp_mask_disc(surface_->id(), scaleX_, scaleY_, centre.x, centre.y, disc.radius, disc.fringe,
                 kFringeAlpha, x0, y0, x1, y1);
    return ringParts(centre, done, reach + coreMargin(), parts);
}

// The ring between radii `inner` and `outer` in bands across it, a piece either side of the
// painted core where a band passes it.
std::size_t CanvasMask::ringParts(runtime::Point centre, double inner, double outer,
                                  runtime::Rect (&parts)[kFillParts]) const {
    constexpr int kBands = static_cast<int>(kFillParts / 2);
    std::size_t count = 0;
    for (int i = 0; i < kBands; ++i) {
        const double top = centre.y - outer + 2 * outer * i / kBands;
        const double bottom = centre.y - outer + 2 * outer * (i + 1) / kBands;
        const double nearest =
            top <= centre.y && centre.y <= bottom
                ? 0
                : std::min(std::abs(top - centre.y), std::abs(bottom - centre.y));
        const double farthest = std::max(std::abs(top - centre.y), std::abs(bottom - centre.y));
        const double half = std::sqrt(std::max(0.0, outer * outer - nearest * nearest));
        const double hole = farthest < inner ? std::sqrt(inner * inner - farthest * farthest) : 0.0;
        const runtime::Rect pieces[2] = {{centre.x - half, top, half - hole, bottom - top},
                                         {centre.x + hole, top, half - hole, bottom - top}};
        for (const runtime::Rect& piece : pieces) {
            const runtime::Rect kept = within(piece);
            if (!kept.empty()) parts[count++] = kept;
        }
    }
    return count;
}

int CanvasMask::alphaAt(double x, double y) const {
    if (empty() || !(x >= 0) || !(y >= 0) || x >= width_ || y >= height_) return 0;
    const int px = static_cast<int>(x * scaleX_), py = static_cast<int>(y * scaleY_);
    if (px >= pixelsWide_ || py >= pixelsHigh_) return 0;
    return fp_mask_alpha(surface_->id(), px, py);
}

void CanvasMask::reveal(const CanvasSurface& art, CanvasSurface& into) const {
    if (empty()) return;
    fp_mask_reveal(into.id(), art.id(), surface_->id());
}

}  // namespace fp::platform::web::canvas
