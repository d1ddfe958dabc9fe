#include "platform/picture/PictureShrinker.hpp"

#include <algorithm>

namespace fp::platform {

PictureShrinker::PictureShrinker(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      width_(std::clamp(maxWidth, 1, sourceWidth)),
      height_(std::clamp(maxHeight, 1, sourceHeight)),
      columnOf_(static_cast<std::size_t>(sourceWidth)),
      columnCount_(static_cast<std::size_t>(width_)),
      sums_(static_cast<std::size_t>(width_) * 4),
      pixels_(static_cast<std::size_t>(width_) * height_) {
    for (int x = 0; x < sourceWidth_; ++x) {
        const int column = static_cast<int>(static_cast<std::int64_t>(x) * width_ / sourceWidth_);
        columnOf_[x] = column;
        ++columnCount_[column];
    }
}

void PictureShrinker::addRow(const std::uint32_t* row) {
    if (rowsAdded_ >= sourceHeight_) return;
    const int target = static_cast<int>(static_cast<std::int64_t>(rowsAdded_) * height_ / sourceHeight_);
    if (target != outputRow_) emitRow();
    outputRow_ = target;
    for (int x = 0; x < sourceWidth_; ++x) {
        const std::uint32_t p = row[x];
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(columnOf_[x]) * 4];
        sum[0] += p >> 24;
        sum[1] += (p >> 16) & 255;
        sum[2] += (p >> 8) & 255;
        sum[3] += p & 255;
    }
    ++rowsInSums_;
    ++rowsAdded_;
}

void PictureShrinker::emitRow() {
    if (rowsInSums_ == 0) return;
    std::uint32_t* out = &pixels_[static_cast<std::size_t>(outputRow_) * width_];
    for (int x = 0; x < width_; ++x) {
        std::uint64_t* sum = &sums_[static_cast<std::size_t>(x) * 4];
        const std::uint64_t n = static_cast<std::uint64_t>(columnCount_[x]) * rowsInSums_;
        const auto average = [&](int i) { return static_cast<std::uint32_t>((sum[i] + n / 2) / n); };
        out[x] = (average(0) << 24) | (average(1) << 16) | (average(2) << 8) | average(3);
        std::fill(sum, sum + 4, 0);
    }
    rowsInSums_ = 0;
}

std::shared_ptr<runtime::BitmapData> PictureShrinker::finish() {
    if (rowsAdded_ < sourceHeight_) return nullptr;
    emitRow();
    return std::make_shared<runtime::BitmapData>(width_, height_, std::move(pixels_));
}

}  // namespace fp::platform
