#pragma once
// The remote configuration record as the desktop host serves it: a JSON object from a file,
// where an `scIcon` text names an image file that is delivered as its bytes.

#include <filesystem>

#include "runtime/Value.hpp"

namespace fp::host {

class RemoteConfigFile {
public:
    RemoteConfigFile() = delete;

    static constexpr std::uintmax_t MAX_ICON_BYTES = 4 * 1024 * 1024;
    // A record of a few addresses and names; a larger file is refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // The record in `path`, its `scIcon` resolved beside the file; none when the file is
    // missing or not a JSON object.
    static runtime::Value read(const std::filesystem::path& path);

    // Replaces a text `scIcon` by the bytes of that file (relative names resolve in
    // `baseDir`); an icon that cannot be read, or is too big, is left out.
    static runtime::Value resolveIcon(runtime::Value record, const std::filesystem::path& baseDir);
};

}  // namespace fp::host
