#include "render/DamageTracker.hpp"

#include <algorithm>
#include <cmath>

namespace fp::render {

namespace {

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    int r = std::max(a.x + a.width, b.x + b.width), btm = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, btm - t};
}

double area(const PixelRect& r) {
    return double(r.width) * r.height;
}

// Two overlapping areas are drawn as one when their box is no bigger than the two apart,
// so pieces of a ring that touch at their edges stay pieces.
bool worthUniting(const PixelRect& a, const PixelRect& b) {
    return overlaps(a, b) && area(unite(a, b)) <= area(a) + area(b);
}

}  // namespace

DamageTracker::DamageTracker() {
    entries_.reserve(64);
}

void DamageTracker::reset(int width, int height) {
    entries_.clear();
    width_ = width;
    height_ = height;
}

bool DamageTracker::add(const runtime::Rect& r, std::uint32_t order) {
    if (r.empty()) return true;
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height)) {
        return false;
    }
    double l = std::max(0.0, std::floor(r.x) - kMargin);
    double t = std::max(0.0, std::floor(r.y) - kMargin);
    double rt = std::min(double(width_), std::ceil(r.right()) + kMargin);
    double b = std::min(double(height_), std::ceil(r.bottom()) + kMargin);
    if (rt <= l || b <= t) return true;
    entries_.push_back({{int(l), int(t), int(rt - l), int(b - t)}, order});
    return true;
}

void DamageTracker::add(const PixelRect& p, std::uint32_t order) {
    int l = std::max(0, p.x), t = std::max(0, p.y);
    int r = std::min(width_, p.x + p.width), b = std::min(height_, p.y + p.height);
    if (r > l && b > t) entries_.push_back({{l, t, r - l, b - t}, order});
}

void DamageTracker::merge(std::uint64_t below, std::vector<PixelRect>& into) const {
    into.clear();
    for (const Entry& e : entries_) {
        if (e.order >= below) continue;
        PixelRect r = e.rect;
        // Swallow every kept rectangle worth drawing with the new one, until none is left.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < into.size(); ++i) {
                if (worthUniting(into[i], r)) {
                    r = unite(into[i], r);
                    into[i] = into.back();
                    into.pop_back();
                    grew = true;
                    break;
                }
            }
        }
        into.push_back(r);
        if (into.size() > kMaxRects) {
            PixelRect all = into[0];
            for (const PixelRect& m : into) all = unite(all, m);
            into.clear();
            into.push_back(all);
        }
    }
    double covered = 0;
    for (const PixelRect& m : into) covered += area(m);
    if (covered > kFullRedrawShare * width_ * height_) {
        into.clear();
        into.push_back({0, 0, width_, height_});
    }
}

}  // namespace fp::render
