#pragma once
// Renaming a file only where no file of the new name is: the one call of the stores that
// differs between systems (Linux's renameat2, the browser's single-process file system), so
// each platform builds its own.

namespace fp::platform {

enum class Moved { Done, Exists, Failed };

// Moves `from` (relative to folder `fromFd`, or AT_FDCWD) to `to` (relative to `toFd`)
// unless `to` exists. Failed leaves errno set.
Moved moveWithoutReplacing(int fromFd, const char* from, int toFd, const char* to);

}  // namespace fp::platform
