#include "platform/storage/SqliteStatement.hpp"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace fp::platform {

void SqliteStatement::fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail(db, "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
}

void SqliteStatement::bindInt(int index, int n) {
    check(sqlite3_bind_int(stmt_, index, n));
}

void SqliteStatement::bindBlob(int index, const std::vector<unsigned char>& blob) {
    check(sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()),
                            SQLITE_TRANSIENT));
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

std::string SqliteStatement::columnText(int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)))
                : std::string();
}

int SqliteStatement::columnInt(int index) {
    return sqlite3_column_int(stmt_, index);
}

std::vector<unsigned char> SqliteStatement::columnBlob(int index) {
    auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, index));
    int size = sqlite3_column_bytes(stmt_, index);
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>{};
}

void SqliteStatement::check(int rc) {
    if (rc != SQLITE_OK) fail(db_, "bind");
}

}  // namespace fp::platform
