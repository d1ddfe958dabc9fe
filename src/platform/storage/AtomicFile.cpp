#include "platform/storage/AtomicFile.hpp"

#include "platform/storage/FileDescriptor.hpp"

#include <cerrno>
#include <cstdio>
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

// A hidden file of `bytes` in `folder`, synced and closed; its path.
std::filesystem::path writeTemporary(const std::filesystem::path& folder,
                                     const AtomicFile::Bytes& bytes, mode_t mode) {
    std::string temp =
        (folder / (std::string(AtomicFile::TEMPORARY_PREFIX) + "XXXXXX")).string();
    FileDescriptor file(::mkstemp(temp.data()));
    if (file.get() < 0) fail("create temporary file");
    try {
        if (::fchmod(file.get(), mode) != 0) fail("chmod");
        writeAll(file.get(), bytes);
        if (::fsync(file.get()) != 0) fail("fsync");
        file.close();
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

// Renames `from` to `to` unless `to` exists (false then). Where the file system cannot
// rename that way, a hard link does the same.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) fail("rename");
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        fail("link");
    }
    ::unlink(from.c_str());
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    return folder.empty() ? "." : folder;
}

}  // namespace

bool AtomicFile::isTemporary(const std::filesystem::path& file) {
    return file.filename().string().starts_with(TEMPORARY_PREFIX);
}

void AtomicFile::replace(const std::filesystem::path& target, const Bytes& bytes, mode_t mode) {
    auto folder = folderOf(target);
    auto temp = writeTemporary(folder, bytes, mode);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        fail("rename");
    }
    syncFolder(folder);
}

std::filesystem::path AtomicFile::createNew(const std::filesystem::path& folder,
                                            const NameForAttempt& nameFor, const Bytes& bytes,
                                            mode_t mode, int attempts) {
    auto temp = writeTemporary(folder, bytes, mode);
    try {
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            auto target = folder / nameFor(attempt);
            if (!renameNoReplace(temp, target)) continue;
            syncFolder(folder);
            return target;
        }
        errno = EEXIST;
        fail("every name is taken");
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

std::optional<AtomicFile::Bytes> AtomicFile::read(const std::filesystem::path& path,
                                                  std::size_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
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
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        errno = EFBIG;
        fail("larger than " + std::to_string(maxBytes) + " bytes");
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
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {  // grew while read
            errno = EFBIG;
            fail("larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

}  // namespace fp::platform
