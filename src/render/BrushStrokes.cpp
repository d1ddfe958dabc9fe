#include "render/BrushStrokes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fp::render {

namespace {

constexpr int kBands = 8;  // strokes across the shape's smaller side

struct Extent {
    int low;
    int high;  // exclusive; low >= high means nothing painted
};

// Reads a mask's alpha straight from its pixels (ARGB32: alpha in the top byte).
struct AlphaView {
    explicit AlphaView(const Image& mask)
        : width(mask.width()), height(mask.height()), stride(mask.stride()) {
        cairo_surface_flush(mask.surface());
        data = cairo_image_surface_get_data(mask.surface());
    }
    bool painted(int x, int y) const {
        std::uint32_t px;
        std::memcpy(&px, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
        return (px >> 24) != 0;
    }
    const unsigned char* data;
    int width, height, stride;
};

// The painted extent along one row (or column) band of the mask.
Extent bandExtent(const AlphaView& mask, bool columns, int from, int to) {
    int along = columns ? mask.height : mask.width;
    Extent e{along, 0};
    for (int band = from; band < to; ++band) {
        for (int i = 0; i < along; ++i) {
            if (columns ? mask.painted(band, i) : mask.painted(i, band)) {
                e.low = std::min(e.low, i);
                e.high = std::max(e.high, i + 1);
            }
        }
    }
    return e;
}

}  // namespace

BrushStrokes::BrushStrokes(const Image& mask, StrokePattern pattern) {
    if (mask.empty()) return;
    switch (pattern) {
        case StrokePattern::Rows:
            planRows(mask, false);
            break;
        case StrokePattern::Columns:
            planRows(mask, true);
            break;
        case StrokePattern::Spiral: {
            AlphaView view(mask);
            Extent rows = bandExtent(view, false, 0, mask.height());
            Extent cols = bandExtent(view, true, 0, mask.width());
            if (rows.low < rows.high && cols.low < cols.high) {
                planSpiral(rows.low, cols.low, rows.high, cols.high);
            }
            break;
        }
    }
    cumulative_.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            length_ += std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        }
        cumulative_.push_back(length_);
    }
}

void BrushStrokes::planRows(const Image& image, bool columns) {
    AlphaView mask(image);
    int across = columns ? mask.width : mask.height;
    int band = std::max(
        1, static_cast<int>(std::ceil(std::min(mask.width, mask.height) / double(kBands))));
    brushWidth_ = band * 1.5;  // neighbouring strokes overlap so no gaps show
    bool forward = true;
    for (int from = 0; from < across; from += band) {
        int to = std::min(across, from + band);
        Extent e = bandExtent(mask, columns, from, to);
        if (e.low >= e.high) continue;
        double middle = (from + to) / 2.0;
        double start = forward ? e.low : e.high;
        double end = forward ? e.high : e.low;
        if (columns) {
            points_.push_back({middle, start});
            points_.push_back({middle, end});
        } else {
            points_.push_back({start, middle});
            points_.push_back({end, middle});
        }
        forward = !forward;
    }
}

void BrushStrokes::planSpiral(double left, double top, double right, double bottom) {
    double band = std::max(1.0, std::ceil(std::min(right - left, bottom - top) / (2.0 * kBands)));
    brushWidth_ = band * 1.6;
    double half = band / 2;
    double l = left + half, t = top + half, r = right - half, b = bottom - half;
    if (r < l) r = l = (left + right) / 2;
    if (b < t) b = t = (top + bottom) / 2;
    // Round the edge first, then one band further in, until the middle is reached.
    points_.push_back({l, t});
    while (true) {
        points_.push_back({r, t});
        if (b - t < band / 2) break;
        points_.push_back({r, b});
        if (r - l < band / 2) break;
        points_.push_back({l, b});
        if (b - t < band * 1.5) break;
        points_.push_back({l, t + band});
        l += band;
        t += band;
        r -= band;
        b -= band;
        if (l > r || t > b) break;
        points_.push_back({l, t});
    }
}

void BrushStrokes::appendPath(cairo_t* cr, double fraction) const {
    if (points_.empty() || !(fraction > 0)) return;
    double wanted = std::min(fraction, 1.0) * length_;
    cairo_move_to(cr, points_[0].x, points_[0].y);
    if (points_.size() == 1 || length_ <= 0) {
        cairo_line_to(cr, points_[0].x, points_[0].y);  // a dab
        return;
    }
    for (size_t i = 1; i < points_.size(); ++i) {
        if (cumulative_[i] <= wanted) {
            cairo_line_to(cr, points_[i].x, points_[i].y);
            continue;
        }
        double segment = cumulative_[i] - cumulative_[i - 1];
        double t = segment > 0 ? (wanted - cumulative_[i - 1]) / segment : 0;
        cairo_line_to(cr, points_[i - 1].x + t * (points_[i].x - points_[i - 1].x),
                      points_[i - 1].y + t * (points_[i].y - points_[i - 1].y));
        break;
    }
}

}  // namespace fp::render
