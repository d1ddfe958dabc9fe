#pragma once
// PNG encoding and decoding of images. Encoding touches only the image it is given, so it
// may run on a worker thread while the UI thread keeps drawing elsewhere.

#include <cstdint>
#include <functional>
#include <vector>

#include "render/Image.hpp"

namespace fp::render {

// The image as PNG bytes (RGBA, straight alpha); empty for an empty image or on failure.
// Compressed for speed rather than size: a saved picture should be on disk at once.
std::vector<std::uint8_t> encodePng(const Image& image);
// The same for `height` rows of `width` premultiplied ARGB32 pixels, `stride` pixels apart.
std::vector<std::uint8_t> encodePng(const std::uint32_t* pixels, int width, int height,
                                    int stride);
// The same for an image handed over in bands: `rows(top, count, into)` puts rows [top, top +
// count) into `into`, `width` pixels each, so the whole image need never be held at once.
using PngRows = std::function<void(int top, int count, std::uint32_t* into)>;
std::vector<std::uint8_t> encodePng(int width, int height, const PngRows& rows);
// Decodes PNG bytes; an empty image when they are not a readable PNG.
Image decodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace fp::render
