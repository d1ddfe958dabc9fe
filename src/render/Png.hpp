#pragma once
// PNG encoding and decoding of images. Encoding touches only the image it is given, so it
// may run on a worker thread while the UI thread keeps drawing elsewhere.

#include <cstdint>
#include <vector>

#include "render/Image.hpp"

namespace fp::render {

// The image as PNG bytes (RGBA, straight alpha); empty for an empty image or on failure.
// Compressed for speed rather than size: a saved picture should be on disk at once.
std::vector<std::uint8_t> encodePng(const Image& image);
// The same for `height` rows of `width` premultiplied ARGB32 pixels, `stride` pixels apart.
std::vector<std::uint8_t> encodePng(const std::uint32_t* pixels, int width, int height,
                                    int stride);
// Decodes PNG bytes; an empty image when they are not a readable PNG.
Image decodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace fp::render
