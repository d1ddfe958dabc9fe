#pragma once
// One reader per picture format, each bounded by DecodeBounds: it refuses what declares more
// than maxSourceSide, stops once its DecodeBudget is spent, never reads past the bytes, and
// hands its rows to a PictureShrinker. None on any failure. Outside input; any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/PictureDecoder.hpp"
#include "runtime/BitmapData.hpp"

namespace fp::platform {

using PictureBytes = std::vector<std::uint8_t>;

std::shared_ptr<runtime::BitmapData> decodePng(const PictureBytes& bytes,
                                               const DecodeBounds& bounds);
std::shared_ptr<runtime::BitmapData> decodeJpeg(const PictureBytes& bytes,
                                                const DecodeBounds& bounds);
std::shared_ptr<runtime::BitmapData> decodeGif(const PictureBytes& bytes,
                                               const DecodeBounds& bounds);

// Straight (not premultiplied) colour to cairo's premultiplied 0xAARRGGBB.
inline std::uint32_t premultiplied(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                   std::uint32_t a) {
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

}  // namespace fp::platform
