#pragma once
// A rectangle of whole screen pixels: what a frame drew and presents, and damage.

namespace fp::render {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace fp::render
