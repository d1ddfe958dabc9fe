#include "gamekit/modules/ad/PictureHeader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fp::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
void be32(Bytes& b, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<std::uint8_t>(v >> shift));
}
void le16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
    Bytes b = bytesOf(std::string("\x89PNG\r\n\x1a\n", 8));
    be32(b, 13);
    for (char c : std::string("IHDR")) b.push_back(static_cast<std::uint8_t>(c));
    be32(b, w);
    be32(b, h);
    return b;
}

Bytes jpegHeader(unsigned w, unsigned h) {
    // SOI, an APP0 segment to skip, then a baseline frame header.
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 0x08};
    b.push_back(static_cast<std::uint8_t>(h >> 8));
    b.push_back(static_cast<std::uint8_t>(h));
    b.push_back(static_cast<std::uint8_t>(w >> 8));
    b.push_back(static_cast<std::uint8_t>(w));
    return b;
}

// A GIF with a logical screen of sw x sh and one frame of fw x fh at (left, top).
Bytes gif(unsigned sw, unsigned sh, unsigned fw, unsigned fh, unsigned left = 0) {
    Bytes b = bytesOf("GIF89a");
    le16(b, sw);
    le16(b, sh);
    b.insert(b.end(), {0x00, 0x00, 0x00});                 // no global colours
    b.insert(b.end(), {0x21, 0xF9, 0x04, 0, 0, 0, 0, 0});  // a control extension
    b.push_back(0x2C);
    le16(b, left);
    le16(b, 0);
    le16(b, fw);
    le16(b, fh);
    b.push_back(0x00);
    b.insert(b.end(), {0x02, 0x02, 0x4C, 0x01, 0x00});  // code size, one sub-block, end
    b.push_back(0x3B);
    return b;
}

Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool acceptable;
    int width, height;  // expected when read at all (0 x 0: unreadable)
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheDeclaredSizeBeforeDecoding) {
    const auto& c = GetParam();
    const auto size = PictureHeader::read(c.bytes);
    if (c.width == 0 && c.height == 0) {
        EXPECT_FALSE(size.has_value());
    } else {
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    EXPECT_EQ(PictureHeader::acceptable(c.bytes), c.acceptable);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"Png", pngHeader(400, 240), true, 400, 240},
        HeaderCase{"PngAtTheLimit", pngHeader(4096, 4096), true, 4096, 4096},
        HeaderCase{"PngTooWide", pngHeader(4097, 10), false, 4097, 10},
        HeaderCase{"PngHuge", pngHeader(0x7FFFFFFF, 0x7FFFFFFF), false, 1 << 30, 1 << 30},
        HeaderCase{"PngEmpty", pngHeader(0, 10), false, 0, 10},
        HeaderCase{"PngCutShort", cut(pngHeader(10, 10), 20), false, 0, 0},
        HeaderCase{"Jpeg", jpegHeader(640, 480), true, 640, 480},
        HeaderCase{"JpegTooTall", jpegHeader(100, 5000), false, 100, 5000},
        HeaderCase{"JpegWithoutFrame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, false, 0, 0},
        HeaderCase{"Gif", gif(60, 60, 60, 60), true, 60, 60},
        HeaderCase{"GifFrameLargerThanScreen", gif(10, 10, 5000, 10), false, 5000, 10},
        HeaderCase{"GifFrameOffsetPastLimit", gif(10, 10, 100, 10, 4090), false, 4190, 10},
        HeaderCase{"NotAPicture", bytesOf("<html></html>"), false, 0, 0},
        HeaderCase{"Nothing", Bytes{}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fp::test
