#pragma once
// The platform's atomic writer, as the program hands it to the host.

#include "host/FileWriter.hpp"
#include "platform/storage/AtomicFile.hpp"

namespace fp::test {

inline host::FileWriter atomicWriter() {
    return [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
              unsigned mode) { platform::AtomicFile::replace(file, bytes, mode); };
}

}  // namespace fp::test
