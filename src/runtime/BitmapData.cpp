#include "runtime/BitmapData.hpp"

namespace fp::runtime {

namespace {
bool acceptable(int w, int h) {
    return w > 0 && h > 0 && w <= BitmapData::kMaxSide && h <= BitmapData::kMaxSide;
}
}  // namespace

BitmapData::BitmapData(int width, int height, std::uint32_t fill) {
    if (!acceptable(width, height)) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

BitmapData::BitmapData(int width, int height, std::vector<std::uint32_t> pixels) {
    if (!acceptable(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

std::uint32_t BitmapData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = argb;
    ++version_;
}

}  // namespace fp::runtime
