#include "platform/storage/SqliteFileKinds.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>

#include "platform/storage/DamagedFile.hpp"

namespace fp::platform {

namespace {

bool allowed(mode_t mode) {
    return S_ISREG(mode) || S_ISDIR(mode);
}

// SQLite's own open, for files and for the folder it syncs after a journal goes.
int openChecked(const char* path, int flags, int mode) {
    struct stat info {};
    bool folder = false;
    if (::lstat(path, &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            // A linked folder may be synced; a link to anything else is never followed.
            folder = ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
            if (!folder) {
                errno = ELOOP;
                return -1;
            }
        } else if (!allowed(info.st_mode)) {
            errno = ENXIO;
            return -1;
        }
        folder = folder || S_ISDIR(info.st_mode);
    }
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | (folder ? 0 : O_NOFOLLOW), mode);
    if (fd < 0) return -1;
    // Swapped in between the look and the open.
    if (::fstat(fd, &info) != 0 || !allowed(info.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

void SqliteFileKinds::install() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || !vfs->xSetSystemCall ||
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openChecked)) !=
                SQLITE_OK)
            throw std::runtime_error("SQLite's file opens cannot be checked");
    });
}

std::vector<std::filesystem::path> SqliteFileKinds::namesOf(const std::filesystem::path& database) {
    const std::string base = database.string();
    return {database, base + "-journal", base + "-wal", base + "-shm"};
}

std::vector<std::filesystem::path> SqliteFileKinds::setAsideStrangers(
    const std::filesystem::path& database) {
    std::vector<std::filesystem::path> setAside;
    for (const auto& name : namesOf(database)) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            DamagedFile::setAside(name);
            setAside.push_back(name);
        }
    }
    return setAside;
}

}  // namespace fp::platform
