#include "runtime/BitmapData.hpp"

#include <algorithm>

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
        const std::lock_guard lock(deferred_->filling);
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
        if (deferred_->fill) deferred_->fill(pixels_.data(), width_, 0, height_);
        deferred_->fill = nullptr;  // what it held goes now
    });
}

void BitmapData::copyRows(int top, int rows, std::uint32_t* into) const {
    const int from = std::max(top, 0), to = std::min(top + std::max(rows, 0), height_);
    if (!into || from >= to) return;
    std::uint32_t* out = into + static_cast<std::size_t>(from - top) * width_;
    const std::size_t count = static_cast<std::size_t>(to - from) * width_;
    if (deferred_) {
        const std::lock_guard lock(deferred_->filling);
        if (deferred_->fill) {
            std::fill_n(out, count, 0u);
            deferred_->fill(out, width_, from, to - from);
            return;
        }
    }
    const auto& all = pixels();
    if (all.size() < static_cast<std::size_t>(to) * width_) {
        std::fill_n(out, count, 0u);  // cut short through write access
        return;
    }
    std::copy_n(all.data() + static_cast<std::size_t>(from) * width_, count, out);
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
