#pragma once
// Takes a picture row by row, top to bottom, and keeps it at most at a given size: each
// output pixel is the average of the source pixels that fall on it (each axis shrunk by
// itself, never enlarged). Holds only the output and one row of sums, so a large picture
// never needs its full size in memory.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/BitmapData.hpp"

namespace fp::platform {

class PictureShrinker {
public:
    // Source size and the largest output size, all at least 1.
    PictureShrinker(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight);

    // One source row of premultiplied 0xAARRGGBB pixels, sourceWidth of them.
    void addRow(const std::uint32_t* row);
    // The output once every source row was added; none before that.
    std::shared_ptr<runtime::BitmapData> finish();

private:
    void emitRow();

    int sourceWidth_, sourceHeight_, width_, height_;
    std::vector<int> columnOf_;     // source column -> output column
    std::vector<int> columnCount_;  // source columns per output column
    std::vector<std::uint64_t> sums_;  // per output column: a, r, g, b
    std::vector<std::uint32_t> pixels_;
    int rowsAdded_ = 0;
    int rowsInSums_ = 0;
    int outputRow_ = 0;
};

}  // namespace fp::platform
