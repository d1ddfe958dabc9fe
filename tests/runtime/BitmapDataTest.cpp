#include "runtime/BitmapData.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace fp::runtime {
namespace {

TEST(BitmapData, ADeferredFillRunsOnceWhenThePixelsAreFirstNeeded) {
    int runs = 0;
    auto data = BitmapData::deferred(3, 2, [&runs](std::uint32_t* pixels, int w, int, int h) {
        ++runs;
        EXPECT_EQ(pixels[w * h - 1], 0u) << "the fill starts from transparent pixels";
        pixels[w * h - 1] = 0xFF00FF00u;
    });
    EXPECT_EQ(data->width(), 3);
    EXPECT_EQ(data->height(), 2);
    EXPECT_FALSE(data->empty());
    EXPECT_TRUE(data->hasAllPixels());
    EXPECT_EQ(runs, 0) << "size and emptiness do not wait for the pixels";

    BitmapData copy = *data;
    EXPECT_EQ(runs, 1) << "a copy fills the original first";
    EXPECT_EQ(copy.pixel(2, 1), 0xFF00FF00u);
    EXPECT_EQ(data->pixels().size(), 6u);
    EXPECT_EQ(data->pixel(2, 1), 0xFF00FF00u);
    EXPECT_EQ(runs, 1);
}

TEST(BitmapData, ADeferredFillMayRunOnAnotherThreadWhileThisOneWaitsForIt) {
    auto data = BitmapData::deferred(64, 64, [](std::uint32_t* pixels, int w, int, int h) {
        for (int i = 0; i < w * h; ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    });
    std::thread worker([data] { data->resolve(); });
    EXPECT_EQ(data->pixel(63, 63), 0xFF000000u | (64u * 64u - 1));
    worker.join();
}

TEST(BitmapData, ARefusedDeferredSizeGivesAnEmptyBitmapAndNeverFills) {
    bool ran = false;
    auto data = BitmapData::deferred(0, 10, [&ran](std::uint32_t*, int, int, int) { ran = true; });
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(data->pixels().empty());
    EXPECT_FALSE(ran);
}

// A picture handed to a worker to be written is read a band at a time from its fill, never
// held whole; once its pixels are there, bands are copied from them.
TEST(BitmapData, RowsOfADeferredBitmapComeStraightFromItsFillUntilItsPixelsAreThere) {
    std::vector<std::pair<int, int>> fills;
    const auto value = [](int x, int y) { return 0xFF000000u | std::uint32_t(y << 8 | x); };
    auto data = BitmapData::deferred(4, 10, [&](std::uint32_t* pixels, int w, int top, int rows) {
        fills.emplace_back(top, rows);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w; ++x) pixels[y * w + x] = value(x, top + y);
    });
    std::vector<std::uint32_t> band(4 * 4, 7u);
    data->copyRows(8, 4, band.data());  // the last two rows are past the end
    EXPECT_EQ(band[0], value(0, 8));
    EXPECT_EQ(band[7], value(3, 9));
    EXPECT_EQ(band[8], 7u) << "rows outside the bitmap are left alone";
    std::fill(band.begin(), band.end(), 7u);
    data->copyRows(-1, 2, band.data());
    EXPECT_EQ(band[0], 7u);
    EXPECT_EQ(band[4], value(0, 0));
    EXPECT_EQ(fills, (std::vector<std::pair<int, int>>{{8, 2}, {0, 1}}));

    EXPECT_EQ(data->pixel(3, 9), value(3, 9));
    fills.clear();
    data->copyRows(2, 3, band.data());
    EXPECT_EQ(band[4 * 2 + 1], value(1, 4));
    EXPECT_TRUE(fills.empty()) << "filled whole once, then read from its pixels";

    BitmapData plain(2, 2, 0xFF123456u);
    plain.pixels().resize(3);
    std::vector<std::uint32_t> row(4, 7u);
    plain.copyRows(0, 2, row.data());
    EXPECT_EQ(row, std::vector<std::uint32_t>(4, 0u)) << "pixels cut short read as transparent";
}

TEST(BitmapData, PixelsCutShortThroughWriteAccessAreNoticed) {
    BitmapData data(2, 2, 0u);
    EXPECT_TRUE(data.hasAllPixels());
    data.pixels().resize(3);
    EXPECT_FALSE(data.hasAllPixels());
}

}  // namespace
}  // namespace fp::runtime
