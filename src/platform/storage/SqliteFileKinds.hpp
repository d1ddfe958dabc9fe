#pragma once
// What SQLite may open for the encrypted store: regular files, and the folder it syncs. Every
// open SQLite makes (the database, its journal, WAL and shm files) checks the kind first,
// opens without blocking and without following a link to a file, and refuses anything else,
// so a FIFO, socket, device or link put at one of those names fails that operation at once
// instead of hanging it or writing where the link leads.
//
// `setAsideStrangers` then moves such things at the store's names out of the way, so the
// store goes on.

#include <filesystem>
#include <vector>

namespace fp::platform {

class SqliteFileKinds {
public:
    // Puts the check in front of SQLite's own opens, once per process; any thread.
    static void install();

    // The names SQLite opens for the database `database`.
    static std::vector<std::filesystem::path> namesOf(const std::filesystem::path& database);

    // Sets aside (DamagedFile) whatever is at one of those names and is not a regular file;
    // the names set aside. Throws std::system_error when one cannot be moved.
    static std::vector<std::filesystem::path> setAsideStrangers(
        const std::filesystem::path& database);
};

}  // namespace fp::platform
