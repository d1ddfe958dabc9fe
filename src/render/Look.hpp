#pragma once
// Digests of the pixels an object puts on the screen, so that a change the eye cannot see
// (a raster copied on whole pixels to the same place) is told from one it can. Equal
// digests mean the same pixels; kUnknownLook means any change shows.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace fp::render {

constexpr std::uint64_t kUnknownLook = 0;
constexpr std::uint64_t kBlankLook = 1;  // draws nothing

// `look` with `value` folded in (splitmix64); never kUnknownLook.
inline std::uint64_t mixLook(std::uint64_t look, std::uint64_t value) {
    std::uint64_t z = look + 0x9E3779B97F4A7C15ull + value * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z == kUnknownLook ? kBlankLook + 1 : z;
}

inline std::uint64_t lookBits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The look of a raster copied on whole pixels: `pixels` names what it holds (a drawing or a
// bitmap's pixels at their version), then its scale, the whole-pixel spot it lands on through
// a device offset (x, y), and its alpha.
inline std::uint64_t copiedRasterLook(std::uint64_t pixels, double scaleX, double scaleY,
                                      double x, double y, double alpha) {
    std::uint64_t look = mixLook(kBlankLook, pixels);
    look = mixLook(look, lookBits(scaleX));
    look = mixLook(look, lookBits(scaleY));
    look = mixLook(look, static_cast<std::uint64_t>(std::llround(x)));
    look = mixLook(look, static_cast<std::uint64_t>(std::llround(y)));
    return mixLook(look, lookBits(alpha));
}

}  // namespace fp::render
