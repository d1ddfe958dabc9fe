#pragma once
// The path a brush takes to paint one shape, stroke by stroke: back and forth in rows or
// columns across the shape's painted extent, or a spiral from the edge inwards. Frame k of
// N of a reveal shows the shape where the first k/N of this path has passed.

#include <cairo.h>

#include <vector>

#include "render/ArtworkSpec.hpp"
#include "render/Image.hpp"

namespace fp::render {

class BrushStrokes {
public:
    struct Point {
        double x;
        double y;
    };

    // Plans the strokes over the painted (alpha > 0) part of `mask`, a raster of the shape
    // in its own units (one pixel per unit). An empty mask gives no strokes.
    BrushStrokes(const Image& mask, StrokePattern pattern);

    double brushWidth() const { return brushWidth_; }
    double length() const { return length_; }
    const std::vector<Point>& points() const { return points_; }

    // Adds the first `fraction` (0..1) of the path to `cr`'s current path, to be stroked
    // with a round brush of brushWidth().
    void appendPath(cairo_t* cr, double fraction) const;

private:
    void planRows(const Image& mask, bool columns);
    void planSpiral(double left, double top, double right, double bottom);

    std::vector<Point> points_;
    std::vector<double> cumulative_;  // path length up to each point
    double brushWidth_ = 1;
    double length_ = 0;
};

}  // namespace fp::render
