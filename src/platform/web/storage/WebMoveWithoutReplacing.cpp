#include "platform/storage/MoveWithoutReplacing.hpp"

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace fp::platform {

// The page's files belong to this program alone and are changed on one thread at a time,
// so nothing can come between the look and the rename.
Moved moveWithoutReplacing(int fromFd, const char* from, int toFd, const char* to) {
    struct stat existing {};
    if (::fstatat(toFd, to, &existing, AT_SYMLINK_NOFOLLOW) == 0) return Moved::Exists;
    if (errno != ENOENT) return Moved::Failed;
    return ::renameat(fromFd, from, toFd, to) == 0 ? Moved::Done : Moved::Failed;
}

}  // namespace fp::platform
