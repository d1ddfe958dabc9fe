#pragma once
// A stored file that cannot be read (garbage, cut short, another version, not ours) is moved
// aside, beside itself as "<name>.damaged-<UTC time>", so that a fresh one can take its place
// and saving goes on. It is never deleted and never moved over another file.

#include <filesystem>
#include <string_view>

namespace fp::platform {

class DamagedFile {
public:
    static constexpr std::string_view SUFFIX = ".damaged-";

    // Moves `file` aside and returns where it went. Throws std::system_error when it cannot
    // be moved; nothing has changed then.
    static std::filesystem::path setAside(const std::filesystem::path& file);
};

}  // namespace fp::platform
