#pragma once
// A vector drawing's commands (runtime::Graphics) filled and stroked on a canvas as the
// desktop's painter does: lines with round caps and joins in the current line style (0 thick:
// one device pixel), shapes between beginFill and endFill filled even-odd below their lines.

#include <span>

#include "platform/web/canvas/CanvasSurface.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Matrix.hpp"

namespace fp::platform::web::canvas {

// Draws `g` onto `target` through `m` (the drawing's space to the target's pixels), every
// colour times `alpha`, within `clips` (none: everywhere).
void paintGraphics(CanvasSurface& target, const runtime::Graphics& g, const runtime::Matrix& m,
                   double alpha, std::span<const CanvasRect> clips = {});

}  // namespace fp::platform::web::canvas
