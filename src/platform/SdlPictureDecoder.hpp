#pragma once
// Decodes PNG, JPEG and GIF bytes with SDL2_image. Safe on any thread.

#include "platform/api/PictureDecoder.hpp"

namespace fp::platform {

class SdlPictureDecoder final : public PictureDecoder {
public:
    std::shared_ptr<runtime::BitmapData> decode(
        const std::vector<std::uint8_t>& bytes) const override;
};

}  // namespace fp::platform
