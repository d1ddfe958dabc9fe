#include "runtime/BoundedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fp::runtime {

BoundedFile::Read BoundedFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    Read result;
    const std::string name = file.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        result.error = name + ": " + std::strerror(errno);
        return result;
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        result.error = name + ": " + std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = name + ": not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = name + ": larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    // One byte more than the cap tells a file that grew since fstat.
    for (;;) {
        if (have == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = name + ": " + std::strerror(errno);
            return result;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) {
        result.error = name + ": larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    bytes.resize(have);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace fp::runtime
