#pragma once
// One prepared SQLite statement, finalised when it goes out of scope. Every failure raises
// std::runtime_error carrying SQLite's message.

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fp::platform {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    void bindText(int index, std::string_view text);
    void bindInt(int index, int n);
    void bindBlob(int index, const std::vector<unsigned char>& blob);
    // True while a row is at hand; false once done.
    bool step();
    int columnInt(int index);
    std::string columnText(int index);
    std::vector<unsigned char> columnBlob(int index);

    [[noreturn]] static void fail(sqlite3* db, const char* what);

private:
    void check(int rc);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace fp::platform
