#include "platform/picture/LimitedPictureDecoder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/picture/PictureShrinker.hpp"

namespace fp::test {
namespace {

using platform::DecodeBounds;
using Bytes = std::vector<std::uint8_t>;

Bytes fixture(const std::string& name) {
    std::ifstream in(std::string(FP_FIXTURES_DIR) + "/pictures/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

DecodeBounds fitting(int w, int h) {
    DecodeBounds b;
    b.maxWidth = w;
    b.maxHeight = h;
    b.timeBudget = std::chrono::seconds(60);  // sanitizer builds are slow; budgets tested apart
    return b;
}

// Decodes on another thread, so that a decode that never ends fails the test instead of
// hanging it.
std::shared_ptr<runtime::BitmapData> decodeOrGiveUp(const Bytes& bytes, const DecodeBounds& b) {
    auto decoder = std::make_shared<platform::LimitedPictureDecoder>();
    auto running = std::async(std::launch::async, [=] { return decoder->decode(bytes, b); });
    if (running.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the decode did not end";
        std::abort();  // the stuck thread cannot be joined
    }
    return running.get();
}

constexpr std::uint32_t kOrange = 0xFFFF8000;

bool nearly(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((a >> shift) & 255) - int((b >> shift) & 255);
        if (d < -6 || d > 6) return false;
    }
    return true;
}

struct DecodeCase {
    const char* file;
    int fitW, fitH;
    int width, height;  // expected
};

// Failures name the case by its file and the size it had to fit, not its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.file << "@" << c.fitW << "x" << c.fitH;
}

class PicturesDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PicturesDecode, AtMostTheAskedSizeInTheirOwnColour) {
    const auto& c = GetParam();
    auto pixels = decodeOrGiveUp(fixture(c.file), fitting(c.fitW, c.fitH));
    ASSERT_TRUE(pixels) << c.file;
    EXPECT_EQ(pixels->width(), c.width) << c.file;
    EXPECT_EQ(pixels->height(), c.height) << c.file;
    for (auto [x, y] : {std::pair{0, 0}, {c.width - 1, c.height - 1}, {c.width / 2, c.height / 2}})
        EXPECT_TRUE(nearly(pixels->pixel(x, y), kOrange))
            << c.file << " at " << x << "," << y << ": " << std::hex << pixels->pixel(x, y);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PicturesDecode,
    ::testing::Values(DecodeCase{"orange-40x30.jpg", 400, 400, 40, 30},
                      DecodeCase{"orange-40x30.gif", 400, 400, 40, 30},
                      DecodeCase{"orange-40x30-interlaced.png", 400, 400, 40, 30},
                      DecodeCase{"orange-40x30-interlaced.png", 10, 300, 10, 30},
                      DecodeCase{"orange-4096.png", 200, 120, 200, 120},
                      DecodeCase{"orange-1024.jpg", 60, 60, 60, 60},
                      DecodeCase{"orange-4096-progressive.jpg", 120, 200, 120, 200}));

TEST(PicturesDecode, AnInterlacedGifComesOutInRowOrder) {
    auto pixels = decodeOrGiveUp(fixture("halves-40x30-interlaced.gif"), fitting(400, 400));
    ASSERT_TRUE(pixels);
    for (int y : {0, 7, 14}) EXPECT_TRUE(nearly(pixels->pixel(3, y), kOrange)) << y;
    for (int y : {15, 22, 29}) EXPECT_TRUE(nearly(pixels->pixel(3, y), 0xFF0080FF)) << y;
}

TEST(PictureDecoderBounds, APngWhoseChunkClaimsMoreThanItsBytesFailsAtOnce) {
    // bKGD claims 64 MiB in an 8.9 kB file; reading on past the end never ended.
    const Bytes bytes = fixture("bkgd-claims-64mb.png");
    ASSERT_GT(bytes.size(), 8000u);
    EXPECT_FALSE(decodeOrGiveUp(bytes, fitting(60, 60)));
}

TEST(PictureDecoderBounds, RefusesWhatItMustNotFinish) {
    const Bytes png = fixture("orange-4096.png");
    const Bytes jpeg = fixture("orange-4096-progressive.jpg");
    DecodeBounds noTime = fitting(60, 60);
    noTime.timeBudget = std::chrono::milliseconds(0);
    const std::atomic<bool> stop{true};
    DecodeBounds cancelled = fitting(60, 60);
    cancelled.cancel = &stop;
    DecodeBounds small = fitting(60, 60);
    small.maxSourceSide = 1024;
    for (const auto& [name, bounds] : {std::pair{"no time", noTime},
                                       {"cancelled", cancelled},
                                       {"larger than allowed", small}}) {
        EXPECT_FALSE(decodeOrGiveUp(png, bounds)) << "png, " << name;
        EXPECT_FALSE(decodeOrGiveUp(jpeg, bounds)) << "jpeg, " << name;
    }
}

TEST(PictureDecoderBounds, PicturesTheFuzzerFoundAreReadSafely) {
    // A GIF frame reaching past its screen (SDL2_image freed memory it never allocated on
    // it), and a JPEG with bytes between its segments.
    for (const char* file : {"gif-frame-beyond-screen.gif", "jpeg-extraneous-bytes.jpg"}) {
        const Bytes bytes = fixture(file);
        ASSERT_FALSE(bytes.empty()) << file;
        auto pixels = decodeOrGiveUp(bytes, fitting(60, 40));
        if (pixels) {
            EXPECT_LE(pixels->width(), 60) << file;
            EXPECT_LE(pixels->height(), 40) << file;
        }
    }
}

TEST(PictureDecoderBounds, CutShortOrForeignBytesGiveNothing) {
    for (const char* file : {"orange-40x30.jpg", "orange-40x30.gif", "orange-4096.png",
                             "orange-40x30-interlaced.png"}) {
        Bytes bytes = fixture(file);
        ASSERT_FALSE(bytes.empty()) << file;
        bytes.resize(bytes.size() / 3);
        EXPECT_FALSE(decodeOrGiveUp(bytes, fitting(60, 60))) << file;
    }
    EXPECT_FALSE(decodeOrGiveUp(Bytes{'B', 'M', 0, 0}, fitting(60, 60)));
    EXPECT_FALSE(decodeOrGiveUp(Bytes{}, fitting(60, 60)));
}

TEST(PictureShrinker, AveragesThePixelsThatFallOnEachOutputPixel) {
    platform::PictureShrinker shrinker(4, 2, 2, 1);
    const std::uint32_t top[] = {0xFF000000, 0xFF0000FF, 0x00000000, 0x00000000};
    const std::uint32_t bottom[] = {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0x00000000};
    shrinker.addRow(top);
    EXPECT_FALSE(shrinker.finish()) << "half the rows are no picture";
    shrinker.addRow(bottom);
    auto out = shrinker.finish();
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width(), 2);
    ASSERT_EQ(out->height(), 1);
    EXPECT_EQ(out->pixel(0, 0), 0xFF0000BFu);
    EXPECT_EQ(out->pixel(1, 0), 0x40404040u);
}

}  // namespace
}  // namespace fp::test
