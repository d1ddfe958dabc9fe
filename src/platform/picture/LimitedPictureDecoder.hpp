#pragma once
// Decodes PNG (libpng), JPEG (libjpeg) and GIF (our own reader) pictures from outside within
// DecodeBounds: at most the asked size, a bounded time, abandoned on cancel. One decode runs
// at a time, so a few large pictures arriving together never add up their memory. Safe on
// any thread: fetch workers call decode() through the shared() handle they took on the UI
// thread, so the last of them to let go may destroy the decoder on a worker (it holds
// nothing but its mutex).

#include <mutex>

#include "platform/api/PictureDecoder.hpp"

namespace fp::platform {

class LimitedPictureDecoder final : public PictureDecoder {
public:
    std::shared_ptr<runtime::BitmapData> decode(const std::vector<std::uint8_t>& bytes,
                                                const DecodeBounds& bounds) const override;

private:
    mutable std::mutex oneAtATime_;
};

}  // namespace fp::platform
