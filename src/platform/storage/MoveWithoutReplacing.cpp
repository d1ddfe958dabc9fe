#include "platform/storage/MoveWithoutReplacing.hpp"

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace fp::platform {

// Where the file system cannot rename that way, a hard link does the same.
Moved moveWithoutReplacing(int fromFd, const char* from, int toFd, const char* to) {
    if (::renameat2(fromFd, from, toFd, to, RENAME_NOREPLACE) == 0) return Moved::Done;
    if (errno == EEXIST) return Moved::Exists;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Moved::Failed;
    if (::linkat(fromFd, from, toFd, to, 0) != 0) return errno == EEXIST ? Moved::Exists : Moved::Failed;
    ::unlinkat(fromFd, from, 0);
    return Moved::Done;
}

}  // namespace fp::platform
