#pragma once
// Decoding downloaded pictures (PNG, JPEG, GIF) into premultiplied ARGB pixels. Header-only
// so the kit can use it without linking the platform backend; the backend installs its own,
// until then nothing decodes. decode() may run on any thread; install on the UI thread and
// hand workers the shared() handle.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/BitmapData.hpp"

namespace fp::platform {

class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;

    // The picture's pixels; none when the bytes are not a picture this decoder reads.
    // Never throws.
    virtual std::shared_ptr<runtime::BitmapData> decode(
        const std::vector<std::uint8_t>& bytes) const = 0;

    static std::shared_ptr<const PictureDecoder> shared() { return slot(); }
    // Installs `decoder` (none restores the default) and returns the previous one.
    static std::shared_ptr<const PictureDecoder> install(
        std::shared_ptr<const PictureDecoder> decoder);

private:
    static std::shared_ptr<const PictureDecoder>& slot();
};

class NoPictureDecoder final : public PictureDecoder {
public:
    std::shared_ptr<runtime::BitmapData> decode(const std::vector<std::uint8_t>&) const override {
        return nullptr;
    }
};

inline std::shared_ptr<const PictureDecoder>& PictureDecoder::slot() {
    static std::shared_ptr<const PictureDecoder> installed = std::make_shared<NoPictureDecoder>();
    return installed;
}

inline std::shared_ptr<const PictureDecoder> PictureDecoder::install(
    std::shared_ptr<const PictureDecoder> decoder) {
    if (!decoder) decoder = std::make_shared<NoPictureDecoder>();
    return std::exchange(slot(), std::move(decoder));
}

}  // namespace fp::platform
