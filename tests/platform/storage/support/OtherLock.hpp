#pragma once
// Another connection holding a lock on a database, as another process would, until
// released: the exclusive one by default (no reader gets in), or "BEGIN IMMEDIATE"'s, which
// lets readers in.

#include <sqlite3.h>

#include <filesystem>

#include <gtest/gtest.h>

class OtherLock {
public:
    explicit OtherLock(const std::filesystem::path& database, const char* begin = "BEGIN EXCLUSIVE") {
        EXPECT_EQ(sqlite3_open(database.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    OtherLock(const OtherLock&) = delete;
    OtherLock& operator=(const OtherLock&) = delete;
    ~OtherLock() { release(); }
    void release() {
        if (!db_) return;
        EXPECT_EQ(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};
