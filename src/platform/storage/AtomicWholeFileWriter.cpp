#include "platform/storage/AtomicWholeFileWriter.hpp"

#include <system_error>

#include "platform/storage/AtomicFile.hpp"

namespace fp::platform {

bool AtomicWholeFileWriter::replace(int folderFd, const std::string& name,
                                    const Bytes& bytes) const {
    try {
        AtomicFile::replaceAt(folderFd, name, bytes, 0600);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace fp::platform
