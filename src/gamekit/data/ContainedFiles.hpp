#pragma once
// Whole-file reads, writes and removals of names inside one folder that no link can lead out
// of. The name is walked one part at a time from the folder's own descriptor, each part
// opened without following links; a link met on the way is read and followed here only while
// it stays inside the folder, and the last open refuses links too. So a link swapped in
// between the walk and the use leads nowhere outside, and neither does a dangling one. FIFOs
// and devices are refused without blocking. A write replaces the file whole through the
// given writer, so nobody finds it half written. Every failure answers false or none.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fp {

class ContainedFiles {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Names, relative to the folder after every link is followed, that are never touched.
    using Refused = std::function<bool(const std::filesystem::path& relative)>;

    // Writes a whole file `name` into the folder open as `folderFd`; false when it cannot.
    using Replace =
        std::function<bool(int folderFd, const std::string& name, const Bytes& bytes)>;

    ContainedFiles(std::filesystem::path folder, Refused refused, Replace replace);

    // `relative` is a normalised name inside the folder (no root, no leading ".."). A file
    // larger than kMaxReadBytes is refused unread.
    std::optional<Bytes> read(const std::filesystem::path& relative) const;
    // Creates or replaces the regular file (0600) with every byte at once.
    bool write(const std::filesystem::path& relative, const Bytes& bytes) const;
    // Removes a regular file, or a link that leads to somewhere inside.
    bool remove(const std::filesystem::path& relative) const;

    // Links followed on one walk at most; a longer chain (a loop) is refused.
    static constexpr int kMaxLinks = 40;
    // The most a read takes, as for every stored file.
    static constexpr std::size_t kMaxReadBytes = 16u << 20;

private:
    std::filesystem::path folder_;
    Refused refused_;
    Replace replace_;
};

}  // namespace fp
