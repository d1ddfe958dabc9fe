#pragma once
// Decoding downloaded pictures (PNG, JPEG, GIF) into premultiplied ARGB pixels. Header-only
// so the kit can use it without linking the platform backend; the backend installs its own,
// until then nothing decodes. decode() may run on any thread; install on the UI thread and
// hand workers the shared() handle.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/BitmapData.hpp"
#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

// What one decode may produce and cost. The bytes come from outside: every bound holds
// whatever the picture claims.
struct DecodeBounds {
    // The pixels fit inside this size; a larger picture is shrunk, each axis by itself.
    int maxWidth = runtime::BitmapData::kMaxSide;
    int maxHeight = runtime::BitmapData::kMaxSide;
    // A picture that declares more on either side is refused.
    int maxSourceSide = 4096;
    // A decode still running after this long is abandoned.
    std::chrono::milliseconds timeBudget{2000};
    // When given and set, the decode is abandoned at its next row.
    const std::atomic<bool>* cancel = nullptr;
};

class NoPictureDecoder;

class PictureDecoder : public runtime::ServiceSlot<PictureDecoder, const PictureDecoder> {
public:
    // Until the platform installs its own: nothing decodes.
    using Fallback = NoPictureDecoder;

    virtual ~PictureDecoder() = default;

    // The picture's pixels within `bounds`; none when the bytes are not a picture this
    // decoder reads or a bound was hit. Never throws.
    virtual std::shared_ptr<runtime::BitmapData> decode(const std::vector<std::uint8_t>& bytes,
                                                        const DecodeBounds& bounds) const = 0;
};

class NoPictureDecoder final : public PictureDecoder {
public:
    std::shared_ptr<runtime::BitmapData> decode(const std::vector<std::uint8_t>&,
                                                const DecodeBounds&) const override {
        return nullptr;
    }
};

}  // namespace fp::platform
