#pragma once
// Reads a whole file from outside with its size capped before anything is read: the file is
// opened without blocking (a FIFO or a device in its place never holds the caller up), and
// anything but a regular file no larger than the cap is refused. Any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fp::runtime {

class BoundedFile {
public:
    struct Read {
        std::optional<std::string> bytes;  // none when refused or unreadable
        std::string error;                 // why, naming the file ("" when read, or missing)
        std::string reason;                // why, without the file's name
        bool missing = false;              // no file of that name
    };

    static Read read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace fp::runtime
