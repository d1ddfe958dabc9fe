#pragma once
// An axis-aligned rectangle: left, top, width and height. A rectangle with no width or no
// height is empty; empty rectangles overlap nothing and vanish from unions.

#include <algorithm>

#include "runtime/Point.hpp"

namespace fp::runtime {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool empty() const { return !(width > 0) || !(height > 0); }

    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    // True when the two share some area; touching edges do not count.
    bool intersects(const Rect& o) const {
        if (empty() || o.empty()) return false;
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }

    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (o.empty()) return empty() ? Rect{} : *this;
        if (empty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fp::runtime
