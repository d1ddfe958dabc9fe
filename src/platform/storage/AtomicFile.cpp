#include "platform/storage/AtomicFile.hpp"

#include "platform/storage/FileDescriptor.hpp"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fp::platform {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void writeAll(int fd, const AtomicFile::Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
}

void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) fail("open folder");
    if (::fsync(dir.get()) != 0) fail("fsync folder");
}

}  // namespace

void AtomicFile::replace(const std::filesystem::path& target, const Bytes& bytes, mode_t mode) {
    auto folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkstemp(temp.data()));
    if (file.get() < 0) fail("create temporary file");
    try {
        if (::fchmod(file.get(), mode) != 0) fail("chmod");
        writeAll(file.get(), bytes);
        if (::fsync(file.get()) != 0) fail("fsync");
        file.close();
        if (::rename(temp.c_str(), target.c_str()) != 0) fail("rename");
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    syncFolder(folder);
}

std::optional<AtomicFile::Bytes> AtomicFile::read(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("open");
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) fail("stat");
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        fail("not a regular file");
    }
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[8192];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read");
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

}  // namespace fp::platform
