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

BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels()),
      version_(other.version_) {}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    if (this == &other) return *this;
    pixels_ = other.pixels();
    width_ = other.width_;
    height_ = other.height_;
    version_ = other.version_;
    deferred_.reset();
    return *this;
}

std::shared_ptr<BitmapData> BitmapData::deferred(int width, int height, Fill fill) {
    auto data = std::make_shared<BitmapData>();
    if (!acceptable(width, height)) return data;
    data->width_ = width;
    data->height_ = height;
    data->deferred_ = std::make_shared<Deferred>();
    data->deferred_->fill = std::move(fill);
    return data;
}

void BitmapData::resolve() const {
    if (!deferred_) return;
    std::call_once(deferred_->once, [this] {
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
        if (deferred_->fill) deferred_->fill(pixels_.data(), width_, height_);
        deferred_->fill = nullptr;  // what it held goes now
    });
}

std::uint32_t BitmapData::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    resolve();
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    resolve();
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = argb;
    ++version_;
}

}  // namespace fp::runtime
