#include "render/StampedMask.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    width_ = width;
    height_ = height;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, scaleX, scaleY);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

StampedMask::~StampedMask() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

runtime::Rect StampedMask::within(const runtime::Rect& r) const {
    const double l = std::max(0.0, r.x), t = std::max(0.0, r.y);
    const double rt = std::min(width_, r.right()), b = std::min(height_, r.bottom());
    if (rt <= l || b <= t) return {};
    return {l, t, rt - l, b - t};
}

runtime::Rect StampedMask::stampSegment(runtime::Point from, runtime::Point to, double brushWidth) {
    if (empty() || full_ || !finite(from) || !finite(to) || !positive(brushWidth)) return {};
    const double r = brushWidth / 2 + 1;  // a unit more for the antialiased edge
    const runtime::Rect changed =
        within({std::min(from.x, to.x) - r, std::min(from.y, to.y) - r,
                std::abs(to.x - from.x) + 2 * r, std::abs(to.y - from.y) + 2 * r});
    if (changed.empty()) return {};
    // A soft fringe round a fully painted core; strokes over it again fill the fringe in.
    const double widths[] = {brushWidth, brushWidth * kCore};
    const double alphas[] = {kFringeAlpha, 1.0};
    for (int i = 0; i < 2; ++i) {
        cairo_set_source_rgba(cr_, 0, 0, 0, alphas[i]);
        cairo_set_line_width(cr_, widths[i]);
        cairo_move_to(cr_, from.x, from.y);
        cairo_line_to(cr_, to.x, to.y);
        cairo_stroke(cr_);
    }
    cairo_surface_flush(surface_);
    return changed;
}

runtime::Rect StampedMask::fillFrom(runtime::Point centre, double fraction) {
    if (empty() || full_ || !std::isfinite(fraction) || !(fraction > 0)) return {};
    if (fraction >= 1 || !finite(centre)) {
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_paint(cr_);
        cairo_surface_flush(surface_);
        full_ = true;
        return {0, 0, width_, height_};
    }
    const double dx = std::max(centre.x, width_ - centre.x);
    const double dy = std::max(centre.y, height_ - centre.y);
    const double reach = std::hypot(dx, dy);
    const double radius = reach * fraction;
    const double fringe = reach * 0.1;
    for (int i = 0; i < 2; ++i) {
        cairo_set_source_rgba(cr_, 0, 0, 0, i == 0 ? kFringeAlpha : 1.0);
        cairo_new_path(cr_);
        cairo_arc(cr_, centre.x, centre.y, i == 0 ? radius + fringe : radius, 0,
                  2 * std::numbers::pi);
        cairo_fill(cr_);
    }
    cairo_surface_flush(surface_);
    const double r = radius + fringe + 1;
    return within({centre.x - r, centre.y - r, 2 * r, 2 * r});
}

int StampedMask::alphaAt(double x, double y) const {
    if (empty() || !(x >= 0) || !(y >= 0) || x >= width_ || y >= height_) return 0;
    const int px = static_cast<int>(x * scaleX_), py = static_cast<int>(y * scaleY_);
    if (px >= cairo_image_surface_get_width(surface_) ||
        py >= cairo_image_surface_get_height(surface_)) {
        return 0;
    }
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    return data[static_cast<size_t>(py) * cairo_image_surface_get_stride(surface_) +
                static_cast<size_t>(px)];
}

}  // namespace fp::render
