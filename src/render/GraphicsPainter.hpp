#pragma once
// Replays a vector drawing's commands onto cairo: lines with round caps and joins in the
// current line style, shapes between beginFill and endFill filled below their lines.

#include <cairo.h>

#include "runtime/Graphics.hpp"
#include "runtime/Point.hpp"

namespace fp::render {

class GraphicsPainter {
public:
    // Draws `g` at the context's current transform, every colour times `alpha`.
    static void paint(cairo_t* cr, const runtime::Graphics& g, double alpha);
    // Whether the point (in the drawing's own space) is on a filled area or a line.
    static bool hits(const runtime::Graphics& g, runtime::Point p);
};

}  // namespace fp::render
