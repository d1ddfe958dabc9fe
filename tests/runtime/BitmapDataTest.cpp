#include "runtime/BitmapData.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace fp::runtime {
namespace {

TEST(BitmapData, ADeferredFillRunsOnceWhenThePixelsAreFirstNeeded) {
    int runs = 0;
    auto data = BitmapData::deferred(3, 2, [&runs](std::uint32_t* pixels, int w, int h) {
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
    auto data = BitmapData::deferred(64, 64, [](std::uint32_t* pixels, int w, int h) {
        for (int i = 0; i < w * h; ++i) pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    });
    std::thread worker([data] { data->resolve(); });
    EXPECT_EQ(data->pixel(63, 63), 0xFF000000u | (64u * 64u - 1));
    worker.join();
}

TEST(BitmapData, ARefusedDeferredSizeGivesAnEmptyBitmapAndNeverFills) {
    bool ran = false;
    auto data = BitmapData::deferred(0, 10, [&ran](std::uint32_t*, int, int) { ran = true; });
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(data->pixels().empty());
    EXPECT_FALSE(ran);
}

TEST(BitmapData, PixelsCutShortThroughWriteAccessAreNoticed) {
    BitmapData data(2, 2, 0u);
    EXPECT_TRUE(data.hasAllPixels());
    data.pixels().resize(3);
    EXPECT_FALSE(data.hasAllPixels());
}

}  // namespace
}  // namespace fp::runtime
