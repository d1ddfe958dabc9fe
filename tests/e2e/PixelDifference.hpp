#pragma once
// How far a window's pixels are from a whole redraw of the same screen.
#include <cstddef>
#include <cstdint>

#include "ShellSupport.hpp"

namespace fp::e2e {

// At most this share of pixels may differ by more than kChannelSlack in a channel (filtered
// edges of art drawn at another raster step may differ a little).
constexpr double kMostDiffering = 0.02;
constexpr int kChannelSlack = 48;

// The share of pixels that differ by more than the slack in a channel, or 1 when the sizes
// differ.
inline double differingShare(const PngPixels& window, const PngPixels& whole,
                             int slack = kChannelSlack) {
    if (window.width != whole.width || window.height != whole.height || window.pixels.empty())
        return 1;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < window.pixels.size(); ++i) {
        const std::uint32_t a = window.pixels[i], b = whole.pixels[i] & 0xFFFFFF;
        for (int shift : {0, 8, 16}) {
            const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (d > slack || d < -slack) {
                ++differing;
                break;
            }
        }
    }
    return double(differing) / double(window.pixels.size());
}

}  // namespace fp::e2e
