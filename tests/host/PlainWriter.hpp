#pragma once
// A file writer and an icon encoder for the host's own tests; the program hands the host the
// platform's atomic writer and picture decoder instead.

#include <fstream>
#include <stdexcept>

#include "host/FileWriter.hpp"
#include "host/ShortcutWriter.hpp"

namespace fp::test {

inline host::FileWriter plainWriter() {
    return [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
              unsigned) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    };
}

// Stands in for the platform's icon encoder: bytes starting as a PNG "decode" into
// kEncodedIcon, anything else is not a picture.
inline const std::vector<std::uint8_t> kEncodedIcon{0x89, 'P', 'N', 'G', 'n', 'e', 'w'};
inline host::IconEncoder markerIcon() {
    return [](const std::vector<std::uint8_t>& bytes) {
        const bool png = bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P';
        return png ? kEncodedIcon : std::vector<std::uint8_t>{};
    };
}

}  // namespace fp::test
