#include "gamekit/modules/ad/PictureHeader.hpp"

#include <algorithm>
#include <cstring>

namespace fp {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Size = PictureHeader::Size;

unsigned be16(const Bytes& b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}
unsigned le16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
bool startsWith(const Bytes& b, const char* magic, std::size_t n) {
    return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}
int clampSide(std::uint64_t v) {
    return static_cast<int>(std::min<std::uint64_t>(v, 1u << 30));
}

std::optional<Size> png(const Bytes& b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return Size{clampSide(be32(b, 16)), clampSide(be32(b, 20))};
}

std::optional<Size> jpeg(const Bytes& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header first
        const unsigned length = be16(b, at + 2);
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            return Size{static_cast<int>(be16(b, at + 7)), static_cast<int>(be16(b, at + 5))};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// Skips a run of GIF sub-blocks; returns the position after the terminator, or 0.
std::size_t skipSubBlocks(const Bytes& b, std::size_t at) {
    while (at < b.size()) {
        const std::size_t n = b[at];
        if (n == 0) return at + 1;
        at += 1 + n;
    }
    return 0;
}

std::optional<Size> gif(const Bytes& b) {
    if (b.size() < 13) return std::nullopt;
    Size largest{static_cast<int>(le16(b, 6)), static_cast<int>(le16(b, 8))};
    std::size_t at = 13;
    if (b[10] & 0x80) at += 3u * (2u << (b[10] & 7));
    bool sawFrame = false;
    while (at < b.size()) {
        const std::uint8_t kind = b[at];
        if (kind == 0x3B) break;  // trailer
        if (kind == 0x21) {       // extension: label, then sub-blocks
            if (at + 2 > b.size()) return std::nullopt;
            at = skipSubBlocks(b, at + 2);
        } else if (kind == 0x2C) {  // frame: its own size, colours, then the pixel data
            if (at + 10 > b.size()) return std::nullopt;
            // A frame may reach past the logical screen; decoders then make room for it.
            largest.width = std::max<int>(largest.width, le16(b, at + 1) + le16(b, at + 5));
            largest.height = std::max<int>(largest.height, le16(b, at + 3) + le16(b, at + 7));
            sawFrame = true;
            const std::uint8_t flags = b[at + 9];
            at += 10;
            if (flags & 0x80) at += 3u * (2u << (flags & 7));
            at = at < b.size() ? skipSubBlocks(b, at + 1) : 0;
        } else {
            return std::nullopt;
        }
        if (at == 0) return std::nullopt;
    }
    if (!sawFrame) return std::nullopt;
    return largest;
}

}  // namespace

std::optional<Size> PictureHeader::read(const Bytes& bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return png(bytes);
    if (startsWith(bytes, "\xFF\xD8", 2)) return jpeg(bytes);
    if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6)) return gif(bytes);
    return std::nullopt;
}

bool PictureHeader::acceptable(const Bytes& bytes) {
    const auto size = read(bytes);
    return size && size->width > 0 && size->height > 0 && size->width <= kMaxSide &&
           size->height <= kMaxSide;
}

}  // namespace fp
