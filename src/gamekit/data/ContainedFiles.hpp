#pragma once
// Whole-file reads, writes and removals of names inside one folder that no link can lead out
// of. The name is walked one part at a time from the folder's own descriptor, each part
// opened without following links; a link met on the way is read and followed here only while
// it stays inside the folder, and the last open refuses links too. So a link swapped in
// between the walk and the use leads nowhere outside, and neither does a dangling one. FIFOs
// and devices are refused without blocking. Every failure answers false or none.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace fp {

class ContainedFiles {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Names, relative to the folder after every link is followed, that are never touched.
    using Refused = std::function<bool(const std::filesystem::path& relative)>;

    ContainedFiles(std::filesystem::path folder, Refused refused);

    // `relative` is a normalised name inside the folder (no root, no leading "..").
    std::optional<Bytes> read(const std::filesystem::path& relative) const;
    // Creates (0600) or empties the regular file, then writes every byte.
    bool write(const std::filesystem::path& relative, const Bytes& bytes) const;
    // Removes a regular file, or a link that leads to somewhere inside.
    bool remove(const std::filesystem::path& relative) const;

    // Links followed on one walk at most; a longer chain (a loop) is refused.
    static constexpr int kMaxLinks = 40;

private:
    std::filesystem::path folder_;
    Refused refused_;
};

}  // namespace fp
