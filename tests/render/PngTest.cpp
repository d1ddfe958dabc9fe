#include "render/Png.hpp"

#include <gtest/gtest.h>

#include <thread>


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

TEST(Png, EncodesOnAnotherThread) {
    Image copy = sample().clone();
    std::vector<std::uint8_t> bytes;
    std::thread worker([&] { bytes = encodePng(copy); });
    worker.join();
    EXPECT_EQ(decodePng(bytes).width(), 7);
}

}  // namespace
}  // namespace fp::render
