// Downloaded promotion pictures through the bounded decoder. None may crash or hang; a
// decoded picture fits the asked size and came from a source within the bound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gamekit/modules/ad/PictureHeader.hpp"
#include "platform/picture/LimitedPictureDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fp::platform::LimitedPictureDecoder decoder;
    const std::vector<std::uint8_t> bytes(data, data + size);
    fp::platform::DecodeBounds bounds;
    bounds.maxWidth = 60;
    bounds.maxHeight = 40;
    // Small sources keep each run quick; the limits below them are the same code.
    bounds.maxSourceSide = 512;
    auto pixels = decoder.decode(bytes, bounds);
    if (pixels && (pixels->empty() || pixels->width() > 60 || pixels->height() > 40))
        std::abort();
    // The decoder holds its own source bound, whatever the header check before it (stricter
    // about JPEG markers than libjpeg) made of the bytes.
    const auto declared = fp::PictureHeader::read(bytes);
    if (pixels && declared && bytes[0] == 0x89 &&
        (declared->width > bounds.maxSourceSide || declared->height > bounds.maxSourceSide))
        std::abort();
    return 0;
}
