#include "runtime/BrushTrail.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/DisplayObjectContainer.hpp"

namespace fp::runtime {

Rect BrushTrail::add(const Segment& s) {
    if (!std::isfinite(s.from.x) || !std::isfinite(s.from.y) || !std::isfinite(s.to.x) ||
        !std::isfinite(s.to.y) || !std::isfinite(s.width) || !(s.width > 0)) {
        return {};
    }
    segments_.push_back(s);
    const double r = s.width / 2;
    const double l = std::min(s.from.x, s.to.x) - r, t = std::min(s.from.y, s.to.y) - r;
    return {l, t, std::max(s.from.x, s.to.x) + r - l, std::max(s.from.y, s.to.y) + r - t};
}

void BrushTrail::setFill(double fill) {
    if (!std::isfinite(fill)) return;
    fill_ = std::max(fill_, std::clamp(fill, 0.0, 1.0));
}

void tellTrailGrew(DisplayObjectContainer& area, bool fillGrew) {
    for (const auto& child : area.children()) {
        if (auto* drawing = dynamic_cast<TrailDrawing*>(child.get()))
            drawing->trailGrew();
        else if (fillGrew)
            child->markChanged();
    }
}

}  // namespace fp::runtime
