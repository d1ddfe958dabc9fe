#pragma once
// A layer the frame's owner draws over the stage (the desktop host's banner, cards, alerts
// and toasts), handed to Renderer::renderFrame. It says itself where it changed; the
// renderer adds that to the frame's damage, repaints the stage there, and draws the layer
// over the stage clipped to everything the frame presents, so an overlay is drawn only
// where its pixels or the stage's beneath them changed.
#include <cairo.h>

#include <vector>

#include "render/PixelRect.hpp"

namespace fp::render {

class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    // Brings the layer to what it shows now on a screen of `width` x `height` pixels, and
    // adds to `damage` the areas where that differs from what it showed at the last call.
    virtual void update(int width, int height, std::vector<PixelRect>& damage) = 0;
    // Draws what update() found, at screen pixels; `cr` is clipped to the frame's areas.
    virtual void draw(cairo_t* cr, int width, int height) = 0;
};

}  // namespace fp::render
