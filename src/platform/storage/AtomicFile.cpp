#include "platform/storage/AtomicFile.hpp"

#include "platform/storage/FileDescriptor.hpp"
#include "platform/storage/MoveWithoutReplacing.hpp"
#include "runtime/AppIdentity.hpp"

#include <cerrno>
#include <cstdio>
#include <random>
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

void syncFolder(int folderFd) {
    if (::fsync(folderFd) != 0) fail("fsync folder");
}

// The folder's new descriptor.
int openFolder(const std::filesystem::path& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) fail("open folder");
    return dir;
}

// A new hidden file in the folder, open for writing as `fd`; its name.
std::string createTemporary(int folderFd, mode_t mode, int& fd) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = AtomicFile::temporaryPrefix();
        for (int i = 0; i < 10; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      mode);
        if (fd >= 0) return name;
        if (errno != EEXIST) break;
    }
    fail("create temporary file");
}

// A hidden file of `bytes` in the folder, synced and closed; its name.
std::string writeTemporary(int folderFd, const AtomicFile::Bytes& bytes, mode_t mode) {
    int fd = -1;
    const std::string temp = createTemporary(folderFd, mode, fd);
    FileDescriptor file(fd);
    try {
        if (::fchmod(file.get(), mode) != 0) fail("chmod");
        writeAll(file.get(), bytes);
        if (::fsync(file.get()) != 0) fail("fsync");
        file.close();
    } catch (...) {
        ::unlinkat(folderFd, temp.c_str(), 0);
        throw;
    }
    return temp;
}

// Renames `from` to `to` in the folder unless `to` exists (false then).
bool renameNoReplace(int folderFd, const std::string& from, const std::string& to) {
    switch (moveWithoutReplacing(folderFd, from.c_str(), folderFd, to.c_str())) {
        case Moved::Done:
            return true;
        case Moved::Exists:
            return false;
        case Moved::Failed:
            break;
    }
    fail("rename");
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    return folder.empty() ? "." : folder;
}

}  // namespace

std::string AtomicFile::temporaryPrefix() {
    return "." + runtime::AppIdentity::current().program + "-tmp-";
}

bool AtomicFile::isTemporary(const std::filesystem::path& file) {
    return file.filename().string().starts_with(temporaryPrefix());
}

void AtomicFile::replace(const std::filesystem::path& target, const Bytes& bytes, mode_t mode) {
    const FileDescriptor dir(openFolder(folderOf(target)));
    replaceAt(dir.get(), target.filename().string(), bytes, mode);
}

void AtomicFile::replaceAt(int folderFd, const std::string& name, const Bytes& bytes, mode_t mode) {
    const std::string temp = writeTemporary(folderFd, bytes, mode);
    if (::renameat(folderFd, temp.c_str(), folderFd, name.c_str()) != 0) {
        int error = errno;
        ::unlinkat(folderFd, temp.c_str(), 0);
        errno = error;
        fail("rename");
    }
    syncFolder(folderFd);
}

std::filesystem::path AtomicFile::createNew(const std::filesystem::path& folder,
                                            const NameForAttempt& nameFor, const Bytes& bytes,
                                            mode_t mode, int attempts) {
    const FileDescriptor dir(openFolder(folder));
    const std::string temp = writeTemporary(dir.get(), bytes, mode);
    try {
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            const std::string name = nameFor(attempt);
            if (!renameNoReplace(dir.get(), temp, name)) continue;
            syncFolder(dir.get());
            return folder / name;
        }
        errno = EEXIST;
        fail("every name is taken");
    } catch (...) {
        ::unlinkat(dir.get(), temp.c_str(), 0);
        throw;
    }
}

std::optional<AtomicFile::Bytes> AtomicFile::read(const std::filesystem::path& path,
                                                  std::size_t maxBytes) {
    struct stat info {};
    // Looked at before it is opened: opening a device or a FIFO may already do something.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("stat");
    }
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        fail("not a regular file");
    }
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("open");
    }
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
