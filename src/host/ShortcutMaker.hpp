#pragma once
// Where the host puts a home-screen shortcut: an application entry on the desktop
// (ShortcutWriter), the browser's own install prompt in the page.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::host {

// A picture's bytes as the PNG bytes of an icon; empty when they are not a picture.
using IconEncoder = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>&)>;

struct ShortcutMade {
    std::filesystem::path path;  // the file written, if the shortcut is one; else empty
    std::string refusal;         // why none was made, for the log; empty otherwise
};

class ShortcutMaker {
public:
    virtual ~ShortcutMaker() = default;
    virtual ShortcutMade make(const std::string& name, const std::string& url,
                              const runtime::Value::Bytes& icon) = 0;
};

}  // namespace fp::host
