#pragma once
// The pixel size a PNG, JPEG or GIF file declares, read from its header alone (for a GIF,
// from the logical screen and every frame), so that a picture too large to decode is refused
// before it is decoded. Outside input: never throws. Any thread.

#include <cstdint>
#include <optional>
#include <vector>

namespace fp {

class PictureHeader {
public:
    static constexpr int kMaxSide = 4096;

    struct Size {
        int width = 0;
        int height = 0;
    };

    // The declared size; none for other formats and for headers that are cut short.
    static std::optional<Size> read(const std::vector<std::uint8_t>& bytes);
    // Whether the bytes declare a known format no larger than kMaxSide on each side (and
    // not empty).
    static bool acceptable(const std::vector<std::uint8_t>& bytes);
};

}  // namespace fp
