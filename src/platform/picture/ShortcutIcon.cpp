#include "platform/picture/ShortcutIcon.hpp"

#include "platform/api/PictureDecoder.hpp"
#include "render/Png.hpp"

namespace fp::platform {

std::vector<std::uint8_t> ShortcutIcon::png(const std::vector<std::uint8_t>& picture) {
    DecodeBounds bounds;
    bounds.maxWidth = bounds.maxHeight = kMaxSide;
    const auto pixels = PictureDecoder::current().decode(picture, bounds);
    if (!pixels || pixels->empty()) return {};
    return render::encodePng(pixels->pixels().data(), pixels->width(), pixels->height(),
                             pixels->width());
}

}  // namespace fp::platform
