#pragma once
// Reading one file of the artwork (a timeline, an SVG drawing, a PNG picture, a bytes file)
// from an assets folder, which may be anyone's: the size is capped before anything is read,
// and a FIFO or a device in its place is refused without waiting.

#include <cstddef>
#include <filesystem>
#include <string>

namespace fp::render {

class ArtworkFile {
public:
    // Ours are tens of kilobytes; anything past this is not artwork.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    // The whole file. Throws ArtworkError naming the file when it is missing, not a regular
    // file, larger than kMaxBytes or unreadable.
    static std::string read(const std::filesystem::path& file);
    // The same refusals without reading, for a file that is read later.
    static void check(const std::filesystem::path& file);
};

}  // namespace fp::render
