#include "render/Png.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace fp::render {
namespace {

Image sample() {
    Image image(7, 5);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 3, 5);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 3, 0, 4, 5);
    cairo_fill(cr);
    cairo_destroy(cr);
    return image;
}

TEST(Png, RoundTripKeepsSizeAndPixels) {
    Image image = sample();
    std::vector<std::uint8_t> bytes = encodePng(image);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    Image back = decodePng(bytes);
    ASSERT_EQ(back.width(), 7);
    ASSERT_EQ(back.height(), 5);
    EXPECT_EQ(back.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back.alpha(5, 2), image.alpha(5, 2));
    EXPECT_NEAR(back.pixel(5, 2) & 0xFF, image.pixel(5, 2) & 0xFF, 1);
}

TEST(Png, UnreadableBytesGiveAnEmptyImage) {
    EXPECT_TRUE(decodePng({}).empty());
    EXPECT_TRUE(decodePng({1, 2, 3, 4, 5, 6, 7, 8, 9}).empty());
    std::vector<std::uint8_t> truncated = encodePng(sample());
    truncated.resize(truncated.size() / 2);
    EXPECT_TRUE(decodePng(truncated).empty());
}

// Wide enough that a band is a few rows, and tall enough for a last band cut short.
TEST(Png, AnImageHandedOverInBandsEncodesAsTheWholeOne) {
    const int width = 4096, height = 37;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    std::vector<std::pair<int, int>> bands;
    const auto banded = encodePng(width, height, [&](int top, int rows, std::uint32_t* into) {
        bands.emplace_back(top, rows);
        std::copy_n(pixels.data() + std::size_t(top) * width, std::size_t(rows) * width, into);
    });
    EXPECT_EQ(banded, encodePng(pixels.data(), width, height, width));
    ASSERT_GT(bands.size(), 2u);
    int next = 0;
    for (const auto& [top, rows] : bands) {
        EXPECT_EQ(top, next);
        next = top + rows;
    }
    EXPECT_EQ(next, height) << "every row once, none past the end";
    EXPECT_TRUE(encodePng(0, 5, [](int, int, std::uint32_t*) {}).empty());
}

TEST(Png, EncodesOnAnotherThread) {
    Image copy = sample().clone();
    std::vector<std::uint8_t> bytes;
    std::thread worker([&] { bytes = encodePng(copy); });
    worker.join();
    EXPECT_EQ(decodePng(bytes).width(), 7);
}

}  // namespace
}  // namespace fp::render
