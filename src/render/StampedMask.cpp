#include "render/StampedMask.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fp::render {

namespace {

constexpr double kFringeAlpha = 0.5;

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

bool finite(runtime::Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

StampedMask::StampedMask(double width, double height, double scaleX, double scaleY) {
    if (!positive(width) || !positive(height) || !positive(scaleX) || !positive(scaleY)) return;
    const double pw = std::ceil(width * scaleX), ph = std::ceil(height * scaleY);
    if (pw > 16384 || ph > 16384) return;
    surface_ =
        cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(pw), static_cast<int>(ph));
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    geometry_ = MaskGeometry(width, height, scaleX, scaleY);
}

StampedMask::~StampedMask() {
    if (surface_) cairo_surface_destroy(surface_);
}

// Paints two soft round coats onto the mask's pixels in [x0, x1) x [y0, y1), straight into
// its bytes: a fringe of `coats[0].alpha` over what is there, then a core painted fully,
// each whole where the pixel's centre lies within its `reach` of the shape (`distance2`: the
// square of that distance, drawing units) and fading out over about a pixel past it.
// `spans` says which pixels of a row can change at all (at most two runs), to skip the rest.
// `over`: the coats go over what is there (a stroke again fills its fringe in); otherwise a
// pixel keeps the higher of its alpha and theirs (a growing fill, whose edge must look the
// same however many ticks it grew in).
template <class Distance2, class Spans>
void StampedMask::coat(int x0, int y0, int x1, int y1, const Coat (&coats)[2], Distance2 distance2,
                       Spans spans, bool over) {
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The soft edge is a pixel wide on the screen.
    const double pixelsPerUnit = (geometry_.scaleX() + geometry_.scaleY()) / 2,
                 edge = 0.5 / pixelsPerUnit;
    const double fringe = coats[0].alpha, fringeReach = coats[0].reach, coreReach = coats[1].reach;
    const double untouched = std::max(fringeReach, coreReach) + edge;
    const double untouched2 = untouched * untouched;
    const double solid = std::max(0.0, coreReach - edge), solid2 = solid * solid;
    // Past the core's soft edge and well within the fringe's: the fringe's alpha alone.
    const double bare = coreReach + edge, bare2 = bare * bare;
    const double wholeFringe = std::max(0.0, fringeReach - edge),
                 wholeFringe2 = wholeFringe * wholeFringe;
    const auto cover = [&](double reach, double d) {
        return std::clamp((reach - d) * pixelsPerUnit + 0.5, 0.0, 1.0);
    };
    // Each column's centre in drawing units, worked out once for all the rows.
    columns_.resize(static_cast<std::size_t>(std::max(0, x1 - x0)));
    for (int px = x0; px < x1; ++px) columns_[px - x0] = (px + 0.5) / geometry_.scaleX();
    for (int py = y0; py < y1; ++py) {
        const double y = (py + 0.5) / geometry_.scaleY();
        Run runs[2] = {{x0, x1}, {0, 0}};
        const int count = spans(y, runs);
        unsigned char* row = data + static_cast<std::ptrdiff_t>(py) * stride;
        for (int k = 0; k < count; ++k) {
            for (int px = std::max(runs[k].from, x0); px < std::min(runs[k].to, x1); ++px) {
                if (row[px] == 255) continue;  // painted fully: no coat changes it
                const double d2 = distance2(columns_[px - x0], y);
                if (d2 >= untouched2) continue;
                if (d2 <= solid2) {
                    row[px] = 255;
                    continue;
                }
                const double below = over ? row[px] / 255.0 : 0.0;
                double a;
                if (d2 >= bare2 && d2 <= wholeFringe2) {
                    a = fringe + below * (1 - fringe);
                } else {
                    const double d = std::sqrt(d2);
                    const double outer = fringe * cover(fringeReach, d), core = cover(coreReach, d);
                    a = outer + below * (1 - outer);
                    a = core + a * (1 - core);
                }
                row[px] = std::max(row[px], static_cast<unsigned char>(a * 255 + 0.5));
            }
        }
    }
}

void StampedMask::pixelsOf(const runtime::Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    x0 = std::clamp(static_cast<int>(std::floor(r.x * geometry_.scaleX())), 0, w);
    y0 = std::clamp(static_cast<int>(std::floor(r.y * geometry_.scaleY())), 0, h);
    x1 = std::clamp(static_cast<int>(std::ceil(r.right() * geometry_.scaleX())), 0, w);
    y1 = std::clamp(static_cast<int>(std::ceil(r.bottom() * geometry_.scaleY())), 0, h);
}

runtime::Rect StampedMask::stampSegment(runtime::Point from, runtime::Point to, double brushWidth) {
    if (empty() || full_ || !finite(from) || !finite(to) || !positive(brushWidth)) return {};
    const runtime::Rect changed = geometry_.strokeReach(from, to, brushWidth);
    if (changed.empty()) return {};
    // A soft fringe round a fully painted core; strokes over it again fill the fringe in.
    const Coat coats[2] = {{brushWidth / 2, kFringeAlpha}, {brushWidth * kCore / 2, 1.0}};
    const double dx = to.x - from.x, dy = to.y - from.y, length2 = dx * dx + dy * dy;
    const double perLength2 = length2 > 0 ? 1 / length2 : 0;
    const auto toSegment2 = [&](double x, double y) {
        double t = ((x - from.x) * dx + (y - from.y) * dy) * perLength2;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = x - (from.x + t * dx), ey = y - (from.y + t * dy);
        return ex * ex + ey * ey;
    };
    int x0, y0, x1, y1;
    pixelsOf(changed, x0, y0, x1, y1);
    cairo_surface_flush(surface_);
    coat(
        x0, y0, x1, y1, coats, toSegment2, [](double, Run(&)[2]) { return 1; }, true);
    cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
    return changed;
}

runtime::Rect StampedMask::fillFrom(runtime::Point centre, double fraction) {
    if (empty() || full_ || !std::isfinite(fraction) || !(fraction > 0)) return {};
    if (fraction >= 1 || !finite(centre)) {
        cairo_surface_flush(surface_);
        unsigned char* data = cairo_image_surface_get_data(surface_);
        std::memset(data, 0xFF,
                    static_cast<std::size_t>(cairo_image_surface_get_stride(surface_)) *
                        static_cast<std::size_t>(cairo_image_surface_get_height(surface_)));
        cairo_surface_mark_dirty(surface_);
        full_ = true;
        return {0, 0, geometry_.width(), geometry_.height()};
    }
    const MaskGeometry::Disc disc = geometry_.discAt(centre, fraction);
    const auto [radius, fringe] = disc;
    const double r = MaskGeometry::fillReach(disc);
    const runtime::Rect changed = geometry_.within({centre.x - r, centre.y - r, 2 * r, 2 * r});
    // Inside the last fill's core every pixel is painted already (a couple of pixels in,
    // past its soft edge): only the ring beyond it can change.
    const double margin = geometry_.coreMargin();
    const double done = fillCentre_ == centre ? std::max(0.0, filledRadius_ - margin) : 0.0;
    fillCentre_ = centre;
    filledRadius_ = std::max(filledRadius_, radius);
    if (changed.empty()) return {};
    const Coat coats[2] = {{radius + fringe, kFringeAlpha}, {radius, 1.0}};
    const auto toCentre2 = [&](double x, double y) {
        return (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
    };
    const double outer = radius + fringe + margin;
    const auto ring = [&](double y, Run(&runs)[2]) {
        const double h = std::abs(y - centre.y);
        if (h >= outer) return 0;
        const double half = std::sqrt(outer * outer - h * h);
        const int l = static_cast<int>(std::floor((centre.x - half) * geometry_.scaleX()));
        const int r = static_cast<int>(std::ceil((centre.x + half) * geometry_.scaleX()));
        if (h >= done) {
            runs[0] = {l, r};
            return 1;
        }
        const double inner = std::sqrt(done * done - h * h);
        runs[0] = {l, static_cast<int>(std::ceil((centre.x - inner) * geometry_.scaleX()))};
        runs[1] = {static_cast<int>(std::floor((centre.x + inner) * geometry_.scaleX())), r};
        return 2;
    };
    int x0, y0, x1, y1;
    pixelsOf(changed, x0, y0, x1, y1);
    cairo_surface_flush(surface_);
    coat(x0, y0, x1, y1, coats, toCentre2, ring, false);
    cairo_surface_mark_dirty_rectangle(surface_, x0, y0, x1 - x0, y1 - y0);
    return changed;
}

std::size_t StampedMask::fillFrom(runtime::Point centre, double fraction,
                                  runtime::Rect (&parts)[kFillParts]) {
    std::size_t count = 0;
    if (!empty() && !full_ && std::isfinite(fraction) && fraction > 0) {
        if (fraction >= 1 || !finite(centre)) {
            parts[0] = {0, 0, geometry_.width(), geometry_.height()};
            count = 1;
        } else {
            // What fillFrom below leaves as it is: the last fill's core, if from here.
            const double done =
                fillCentre_ == centre ? std::max(0.0, filledRadius_ - geometry_.coreMargin()) : 0.0;
            const double outer = MaskGeometry::fillReach(geometry_.discAt(centre, fraction)) +
                                 geometry_.coreMargin();
            count = geometry_.ringParts(centre, done, outer, parts);
        }
    }
    fillFrom(centre, fraction);
    return count;
}

int StampedMask::alphaAt(double x, double y) const {
    if (empty() || !(x >= 0) || !(y >= 0) || x >= geometry_.width() || y >= geometry_.height())
        return 0;
    const int px = static_cast<int>(x * geometry_.scaleX()),
              py = static_cast<int>(y * geometry_.scaleY());
    if (px >= cairo_image_surface_get_width(surface_) ||
        py >= cairo_image_surface_get_height(surface_)) {
        return 0;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return data[static_cast<size_t>(py) * cairo_image_surface_get_stride(surface_) +
                static_cast<size_t>(px)];
}

}  // namespace fp::render
