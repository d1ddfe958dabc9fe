#include "runtime/BoundedFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fp::runtime {

BoundedFile::Read BoundedFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    Read result;
    auto refuse = [&](std::string reason) {
        result.error = file.string() + ": " + reason;
        result.reason = std::move(reason);
        return std::move(result);
    };
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.missing = errno == ENOENT;
        return refuse(std::strerror(errno));
    }
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return refuse(tooLarge);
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
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return refuse(tooLarge);
    bytes.resize(have);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace fp::runtime
