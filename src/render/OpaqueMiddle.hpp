#pragma once
// Where a raster surely covers what is under it: the biggest rectangle of fully opaque pixels
// found growing rows out from the middle one, each row's run through the middle column. Both
// drawing backends take their rasters' covers by this rule, each reading its own pixels.

#include "render/PixelRect.hpp"

namespace fp::render {

// `opaque(x, y)`: whether pixel (x, y) of the width x height raster is fully opaque.
template <class Opaque>
PixelRect opaqueMiddle(int width, int height, Opaque&& opaque) {
    const int cx = width / 2, cy = height / 2;
    PixelRect best;
    if (width <= 0 || height <= 0) return best;
    int left = 0, right = width;
    for (int k = 0; cy - k >= 0 && cy + k < height; ++k) {
        for (int y : {cy - k, cy + k}) {
            if (!opaque(cx, y)) return best;
            int l = cx, r = cx + 1;
            while (l > left && opaque(l - 1, y)) --l;
            while (r < right && opaque(r, y)) ++r;
            left = l;
            right = r;
        }
        if ((right - left) * (2 * k + 1) > best.width * best.height)
            best = {left, cy - k, right - left, 2 * k + 1};
    }
    return best;
}

}  // namespace fp::render
