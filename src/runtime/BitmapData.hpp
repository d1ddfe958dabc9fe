#pragma once
// A block of pixels, row by row from the top left, each 0xAARRGGBB with the colour
// premultiplied by alpha (cairo's ARGB32 layout). Sizes are capped so outside input cannot
// ask for absurd buffers; a refused size gives an empty (0 by 0) buffer.

#include <cstdint>
#include <vector>

namespace fp::runtime {

class BitmapData {
public:
    static constexpr int kMaxSide = 8192;

    BitmapData() = default;
    BitmapData(int width, int height, std::uint32_t fill = 0);
    BitmapData(int width, int height, std::vector<std::uint32_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Write access; call touch() afterwards so viewers know to redraw.
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace fp::runtime
