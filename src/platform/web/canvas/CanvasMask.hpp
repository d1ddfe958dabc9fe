#pragma once
// Where a soft round brush has passed over a drawing, as an offscreen mask canvas of the
// drawing's raster pixels: w x h drawing units at (scaleX, scaleY) pixels per unit, every
// pixel unpainted at first. The brush and the closing fill are the desktop's stamped mask's:
// a fringe of half alpha round a core painted fully (strokes go over the mask, so a stroke
// again fills its fringe in; the fill keeps the higher alpha of the mask and its disc), and
// each call says which part of the drawing it changed (drawing units, within the mask), so
// only that part is drawn again. reveal() keeps a raster of the art where the mask is
// painted. Main thread only.

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

#include "platform/web/canvas/CanvasSurface.hpp"
#include "render/api/MaskGeometry.hpp"
#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::platform::web::canvas {

class CanvasMask {
public:
    static constexpr double kCore = 0.7;         // the brush's inner share painted fully
    static constexpr double kFringeAlpha = 0.5;  // the rest, to its edge
    static constexpr std::size_t kFillParts = render::MaskGeometry::kFillParts;

    // Non-finite or non-positive sizes or scales give an empty mask that paints nothing.
    CanvasMask(double width, double height, double scaleX, double scaleY);

    bool empty() const { return !surface_; }
    bool full() const { return full_; }
    double scaleX() const { return geometry_.scaleX(); }
    double scaleY() const { return geometry_.scaleY(); }

    // Stamps the brush, `brushWidth` units across, all along the segment (a dab when the
    // ends meet). Returns the changed part; empty when nothing could change.
    runtime::Rect stampSegment(runtime::Point from, runtime::Point to, double brushWidth);
    // Spreads the closing fill's soft disc from `centre` to `fraction` (0..1) of the way to
    // the farthest corner (all of the mask at 1, or from no point). Writes the ring it grew by
    // (all of the disc when it spreads from elsewhere than last time) in at most kFillParts
    // pieces; returns how many, 0 when nothing changed.
    std::size_t fillFrom(runtime::Point centre, double fraction,
                         runtime::Rect (&parts)[kFillParts]);

    // The mask's alpha (0..255) at drawing point (x, y); 0 outside. Reads the canvas back.
    int alphaAt(double x, double y) const;
    // `into` (a surface of the mask's size) becomes `art` (a raster on the mask's pixels)
    // kept where the mask is painted, within the pixel rectangles `within` (none: all of it).
    void reveal(const CanvasSurface& art, CanvasSurface& into,
                std::span<const CanvasRect> within = {}) const;
    const CanvasSurface* surface() const { return surface_ ? &*surface_ : nullptr; }

private:
    render::MaskGeometry geometry_;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    std::optional<CanvasSurface> surface_;
    bool full_ = false;
    runtime::Point fillCentre_{NAN, NAN};
    double filledRadius_ = 0;
};

}  // namespace fp::platform::web::canvas
