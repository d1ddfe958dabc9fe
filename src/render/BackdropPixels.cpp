#include "render/BackdropPixels.hpp"

#include <algorithm>
#include <cstring>

namespace fp::render {

BackdropPixels::~BackdropPixels() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
}

cairo_t* BackdropPixels::contextFor(cairo_format_t format, int width, int height) {
    if (surface_ && cairo_image_surface_get_width(surface_) == width &&
        cairo_image_surface_get_height(surface_) == height &&
        cairo_image_surface_get_format(surface_) == format) {
        return context_;
    }
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(format, width, height);
    context_ = cairo_create(surface_);
    return context_;
}

void BackdropPixels::copyTo(cairo_surface_t* screen, const std::vector<PixelRect>& rects) const {
    if (!surface_) return;
    const int width = cairo_image_surface_get_width(surface_);
    const int height = cairo_image_surface_get_height(surface_);
    cairo_surface_flush(screen);
    const unsigned char* from = cairo_image_surface_get_data(surface_);
    unsigned char* to = cairo_image_surface_get_data(screen);
    const int fromStride = cairo_image_surface_get_stride(surface_);
    const int toStride = cairo_image_surface_get_stride(screen);
    constexpr int kPixelBytes = 4;
    for (const PixelRect& r : rects) {
        const int left = std::max(0, r.x), right = std::min(width, r.x + r.width);
        const int top = std::max(0, r.y), bottom = std::min(height, r.y + r.height);
        if (left >= right || top >= bottom) continue;
        const std::size_t bytes = std::size_t(right - left) * kPixelBytes;
        for (int y = top; y < bottom; ++y) {
            std::memcpy(to + std::ptrdiff_t(y) * toStride + left * kPixelBytes,
                        from + std::ptrdiff_t(y) * fromStride + left * kPixelBytes, bytes);
        }
        cairo_surface_mark_dirty_rectangle(screen, left, top, right - left, bottom - top);
    }
}

}  // namespace fp::render
