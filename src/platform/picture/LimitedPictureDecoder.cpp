#include "platform/picture/LimitedPictureDecoder.hpp"

#include <cstring>

#include "platform/picture/PictureFormats.hpp"

namespace fp::platform {

namespace {

using Reader = std::shared_ptr<runtime::BitmapData> (*)(const PictureBytes&, const DecodeBounds&);

struct Format {
    const char* magic;
    std::size_t length;
    Reader read;
};

constexpr Format kFormats[] = {
    {.magic = "\x89PNG\r\n\x1a\n", .length = 8, .read = decodePng},
    {.magic = "\xFF\xD8", .length = 2, .read = decodeJpeg},
    {.magic = "GIF87a", .length = 6, .read = decodeGif},
    {.magic = "GIF89a", .length = 6, .read = decodeGif},
};

}  // namespace

std::shared_ptr<runtime::BitmapData> LimitedPictureDecoder::decode(
    const std::vector<std::uint8_t>& bytes, const DecodeBounds& bounds) const {
    if (bounds.maxWidth < 1 || bounds.maxHeight < 1 || bounds.maxSourceSide < 1) return nullptr;
    for (const Format& format : kFormats) {
        if (bytes.size() < format.length ||
            std::memcmp(bytes.data(), format.magic, format.length) != 0) {
            continue;
        }
        std::lock_guard lock(oneAtATime_);
        auto pixels = format.read(bytes, bounds);
        if (pixels && pixels->empty()) return nullptr;
        return pixels;
    }
    return nullptr;
}

}  // namespace fp::platform
