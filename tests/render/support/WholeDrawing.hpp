#pragma once
// What a frame drawn in parts is checked against: the same stage drawn whole, and the
// largest difference of any colour channel between two pictures.
#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "render/Image.hpp"
#include "render/Renderer.hpp"

namespace fp::render {

inline Image drawnWhole(Renderer& renderer, runtime::Stage& stage, int w, int h) {
    Image whole(w, h);
    cairo_t* cr = cairo_create(whole.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    renderer.drawStage(stage, cr, stage.stretchMatrix());
    cairo_destroy(cr);
    return whole;
}

inline int worstDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    }
    return worst;
}

}  // namespace fp::render
