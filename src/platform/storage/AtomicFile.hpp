#pragma once
// The one way this program writes a file whole: the bytes go to a hidden temporary file in
// the target's folder, which is synced and only then given its final name, and the folder
// synced. After a crash the target holds either the old bytes or the new ones, never a mix,
// and a file that is still being written is never visible under its final name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace fp::platform {

class AtomicFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Every temporary file starts with this (".PROGRAM-tmp-"). Such a file in one of our
    // folders is left over from a write that never finished (a crash, a power cut) and may
    // be removed.
    static std::string temporaryPrefix();
    static bool isTemporary(const std::filesystem::path& file);

    // Replaces `target` with `bytes`, the file getting permissions `mode`. Throws
    // std::system_error; the target is then unchanged and no temporary file is left.
    static void replace(const std::filesystem::path& target, const Bytes& bytes,
                        mode_t mode = 0600);
    // The same for the file `name` (one name, no folder part) in the folder open as
    // `folderFd`; nothing on the way is looked up by path again. A link under `name` is
    // replaced, never followed.
    static void replaceAt(int folderFd, const std::string& name, const Bytes& bytes,
                          mode_t mode = 0600);

    // The name a new file may take at attempt 1, 2, ...
    using NameForAttempt = std::function<std::string(int attempt)>;
    // Gives `bytes` the first name of `nameFor` that no file in `folder` has, never
    // replacing a file, not even one made by someone else a moment earlier; the path it
    // took. Throws std::system_error (EEXIST when `attempts` names were all taken); no
    // temporary file is then left.
    static std::filesystem::path createNew(const std::filesystem::path& folder,
                                           const NameForAttempt& nameFor, const Bytes& bytes,
                                           mode_t mode = 0600, int attempts = 1000);

    // Stored files are small; anything larger is not ours.
    static constexpr std::size_t kMaxReadBytes = 16u << 20;

    // The whole file, or none when it does not exist. Throws std::system_error on any other
    // failure, and without reading when it is not a regular file (opening never waits on a
    // FIFO) or holds more than `maxBytes`.
    static std::optional<Bytes> read(const std::filesystem::path& file,
                                     std::size_t maxBytes = kMaxReadBytes);
};

}  // namespace fp::platform
