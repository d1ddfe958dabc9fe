#include "platform/storage/SqliteFileKinds.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/support/TempFolder.hpp"

using fp::platform::SqliteFileKinds;

namespace {

int run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

// What the store's own look before each operation cannot catch: a FIFO or a link that turns
// up between that look and SQLite's open. SQLite refuses it rather than hang or follow it.
TEST(SqliteFileKinds, SqliteRefusesAFifoOrALinkAtTheJournalsNameInsteadOfWaitingOrFollowing) {
    SqliteFileKinds::install();
    TempFolder folder, outside;
    const auto database = folder / "test.db";
    const std::string journal = database.string() + "-journal";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(run(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1)"), SQLITE_OK);

    ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
    EXPECT_NE(run(db, "SELECT * FROM t"), SQLITE_OK) << "a FIFO journal is never opened";
    std::filesystem::remove(journal);

    std::ofstream(outside / "file") << "untouched";
    std::filesystem::create_symlink(outside / "file", journal);
    EXPECT_NE(run(db, "INSERT INTO t VALUES(2)"), SQLITE_OK) << "a linked journal is not written";
    std::filesystem::remove(journal);
    std::ifstream in(outside / "file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");

    EXPECT_EQ(run(db, "INSERT INTO t VALUES(3)"), SQLITE_OK) << "regular files are as ever";
    sqlite3_close(db);
}
