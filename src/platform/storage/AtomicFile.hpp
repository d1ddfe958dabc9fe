#pragma once
// Whole-file replacement that a crash cannot tear: the bytes go to a temporary file in the
// same folder, which is synced, renamed over the target, and the folder synced. After a crash
// the target holds either the old bytes or the new ones, never a mix.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace fp::platform {

class AtomicFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Replaces `target` with `bytes`, the file getting permissions `mode`. Throws
    // std::system_error; the target is then unchanged and no temporary file is left.
    static void replace(const std::filesystem::path& target, const Bytes& bytes,
                        mode_t mode = 0600);
    // The whole file, or none when it does not exist. Throws std::system_error on any other
    // failure.
    static std::optional<Bytes> read(const std::filesystem::path& file);
};

}  // namespace fp::platform
