#pragma once
// Text in the page's own "DejaVu Sans" (the fonts the site carries, loaded before the game
// starts), laid out as the desktop's text graphic lays it out: its top-left corner at the
// origin, wrapped at the style's width when that is above zero, each line centred within it
// when asked.

#include <span>
#include <string>

#include "platform/web/canvas/CanvasSurface.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/Matrix.hpp"

namespace fp::platform::web::canvas {

struct TextSize {
    double width = 0, height = 0;
};

// The box the text takes, in the style's units: the wrap width (or the widest line) by the
// lines' height; no height for no text.
TextSize measureText(const std::string& text, const render::TextStyle& style);

// Draws `text` onto `target` through `m` (text units to the target's pixels) at `alpha`.
void drawText(CanvasSurface& target, const std::string& text, const render::TextStyle& style,
              const runtime::Matrix& m, double alpha, std::span<const CanvasRect> clips = {});

}  // namespace fp::platform::web::canvas
