#pragma once
// A block of pixels the renderer draws into: 32-bit premultiplied ARGB (cairo's ARGB32),
// backed by a cairo image surface. Moves, never copies implicitly. An image may be handed
// to another thread as long as only one thread touches it at a time.

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace fp::render {

class Image {
public:
    Image() = default;
    // A new image, every pixel 0 (transparent black). Sizes below 1 give an empty image.
    Image(int width, int height);
    // Takes over a surface reference (the caller's reference moves in).
    explicit Image(cairo_surface_t* adopted);
    ~Image();
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool empty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;
    int stride() const;
    cairo_surface_t* surface() const { return surface_; }

    // The premultiplied pixel at (x, y), or 0 outside the image.
    std::uint32_t pixel(int x, int y) const;
    // The alpha (0..255) at (x, y), or 0 outside the image.
    int alpha(int x, int y) const { return static_cast<int>(pixel(x, y) >> 24); }

    // A deep copy (for handing pixels to a worker while the original stays in use).
    Image clone() const;

private:
    cairo_surface_t* surface_ = nullptr;
};

}  // namespace fp::render
