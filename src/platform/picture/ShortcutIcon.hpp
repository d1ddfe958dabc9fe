#pragma once
// A home-screen shortcut's icon from the bytes it was handed: only a picture the installed
// decoder reads becomes one, at most kMaxSide on each side, written anew as PNG. Whatever
// else the bytes are (any file at all), none of them reach the icon. UI thread only.

#include <cstdint>
#include <vector>

namespace fp::platform {

class ShortcutIcon {
public:
    ShortcutIcon() = delete;

    static constexpr int kMaxSide = 512;

    // The PNG bytes of the icon; empty when `picture` is not a picture.
    static std::vector<std::uint8_t> png(const std::vector<std::uint8_t>& picture);
};

}  // namespace fp::platform
