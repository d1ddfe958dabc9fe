#pragma once
// Where a stamped reveal mask changes, in drawing units, whatever holds its pixels (a cairo
// surface on the desktop, a canvas in the browser): the mask's extent, what a stroke of the
// brush may reach, the closing fill's disc and the ring a growing fill changes, so both
// masks report the same damage.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

class MaskGeometry {
public:
    static constexpr std::size_t kFillParts = 16;
    // The closing fill's disc: its core radius and the soft fringe past it.
    struct Disc {
        double radius = 0, fringe = 0;
    };

    MaskGeometry() = default;
    MaskGeometry(double width, double height, double scaleX, double scaleY)
        : width_(width), height_(height), scaleX_(scaleX), scaleY_(scaleY) {}

    double width() const { return width_; }
    double height() const { return height_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

    // The part of `r` within the mask.
    runtime::Rect within(const runtime::Rect& r) const {
        const double l = std::max(0.0, r.x), t = std::max(0.0, r.y);
        const double rt = std::min(width_, r.right()), b = std::min(height_, r.bottom());
        if (rt <= l || b <= t) return {};
        return {l, t, rt - l, b - t};
    }
    // What a stroke `brushWidth` across from `from` to `to` may change (a unit more for the
    // soft edge), within the mask.
    runtime::Rect strokeReach(runtime::Point from, runtime::Point to, double brushWidth) const {
        const double r = brushWidth / 2 + 1;
        return within({std::min(from.x, to.x) - r, std::min(from.y, to.y) - r,
                       std::abs(to.x - from.x) + 2 * r, std::abs(to.y - from.y) + 2 * r});
    }
    // The disc at `fraction` (0..1) of the way from `centre` to the farthest corner.
    Disc discAt(runtime::Point centre, double fraction) const {
        const double reach = std::hypot(std::max(centre.x, width_ - centre.x),
                                        std::max(centre.y, height_ - centre.y));
        return {reach * fraction, reach * 0.1};
    }
    // How far past its disc a fill may change pixels.
    static double fillReach(const Disc& disc) { return disc.radius + disc.fringe + 1; }
    // Drawing units within which a pixel is surely painted, inside a fill's core.
    double coreMargin() const { return 2 / std::min(scaleX_, scaleY_); }

    // The ring between radii `inner` and `outer` in bands across it, a piece either side of
    // the painted core where a band passes it, each within the mask. Returns how many.
    std::size_t ringParts(runtime::Point centre, double inner, double outer,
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
            const double hole =
                farthest < inner ? std::sqrt(inner * inner - farthest * farthest) : 0.0;
            const runtime::Rect pieces[2] = {{centre.x - half, top, half - hole, bottom - top},
                                             {centre.x + hole, top, half - hole, bottom - top}};
            for (const runtime::Rect& piece : pieces) {
                const runtime::Rect kept = within(piece);
                if (!kept.empty()) parts[count++] = kept;
            }
        }
        return count;
    }

private:
    double width_ = 0, height_ = 0, scaleX_ = 1, scaleY_ = 1;
};

}  // namespace fp::render
