#pragma once
// A file writer for the host's own tests; the program hands the host the platform's atomic
// writer instead.

#include <fstream>
#include <stdexcept>

#include "host/FileWriter.hpp"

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

}  // namespace fp::test
