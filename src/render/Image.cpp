#include "render/Image.hpp"

#include <cstring>
#include <utility>

namespace fp::render {

Image::Image(int width, int height) {
    if (width < 1 || height < 1) return;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_ = s;  // cairo clears new image surfaces to 0
}

Image::Image(cairo_surface_t* adopted) {
    if (!adopted) return;
    if (cairo_surface_status(adopted) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(adopted) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(adopted);
        return;
    }
    surface_ = adopted;
}

Image::~Image() {
    if (surface_) cairo_surface_destroy(surface_);
}

Image::Image(Image&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

int Image::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}
int Image::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}
int Image::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}

std::uint32_t Image::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* row = cairo_image_surface_get_data(surface_) + y * stride();
    std::uint32_t value;
    std::memcpy(&value, row + x * 4, 4);
    return value;
}

Image Image::clone() const {
    if (!surface_) return {};
    Image copy(width(), height());
    if (copy.empty()) return copy;
    cairo_surface_flush(surface_);
    std::memcpy(cairo_image_surface_get_data(copy.surface_), cairo_image_surface_get_data(surface_),
                static_cast<size_t>(stride()) * static_cast<size_t>(height()));
    cairo_surface_mark_dirty(copy.surface_);
    return copy;
}

}  // namespace fp::render
