#include "platform/storage/SqliteEncryptedStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "platform/api/GameLog.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/SqliteFileKinds.hpp"
#include "platform/storage/SqliteStatement.hpp"
#include "platform/storage/StoreKey.hpp"
#include "platform/storage/StoreSeal.hpp"
#include "platform/storage/StoredValueMerge.hpp"

namespace fp::platform {

namespace {

// Binds the value to its key and to the format it was written in.
StoreSeal::Blob associatedData(int version, std::string_view key) {
    StoreSeal::Blob ad;
    ad.reserve(4 + key.size());
    for (int shift = 24; shift >= 0; shift -= 8) ad.push_back((version >> shift) & 0xff);
    ad.insert(ad.end(), key.begin(), key.end());
    return ad;
}

void removeRow(sqlite3* db, std::string_view key) {
    SqliteStatement remove(db, "DELETE FROM items WHERE key = ?1");
    remove.bindText(1, key);
    remove.step();
}

void removeAllRows(sqlite3* db) {
    SqliteStatement removeAll(db, "DELETE FROM items");
    removeAll.step();
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        SqliteStatement::fail(db, sql);
}

}  // namespace

SqliteEncryptedStore::SqliteEncryptedStore(std::filesystem::path folder)
    : folder_(std::move(folder)), pending_(folder_, folder_ / kKeyFile) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    SqliteFileKinds::install();
}

void SqliteEncryptedStore::disconnect() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteEncryptedStore::noteLock() {
    lockedOut_ = lockedOut_ || busy();
}

bool SqliteEncryptedStore::busy() const {
    if (!db_) return false;
    const int code = sqlite3_errcode(db_);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void SqliteEncryptedStore::open() {
    auto path = (folder_ / kDatabaseFile).string();
    // Made 0600 before SQLite sees it (an empty file is an empty database); its journals
    // take the same permissions.
    const int made =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made >= 0) ::close(made);
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) SqliteStatement::fail(db_, "open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

const char* SqliteEncryptedStore::damage() {
    std::vector<std::string> tables;
    {
        sqlite3_stmt* list = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                               &list, nullptr) != SQLITE_OK) {
            sqlite3_finalize(list);
            if (busy()) SqliteStatement::fail(db_, "read the schema");
            return "not a database of ours";
        }
        int rc;
        while ((rc = sqlite3_step(list)) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE) {
            if (busy()) SqliteStatement::fail(db_, "read the schema");
            return "not a database of ours";
        }
    }
    if (tables.empty()) {
        const char* create =
            "CREATE TABLE items("
            " key TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL,"
            " nonce BLOB NOT NULL, sealed BLOB NOT NULL)";
        if (sqlite3_exec(db_, create, nullptr, nullptr, nullptr) != SQLITE_OK)
            SqliteStatement::fail(db_, "set up");
        return nullptr;
    }
    if (tables != std::vector<std::string>{"items"}) return "holds tables that are not ours";
    // Name, type, not null, primary key: exactly what we create.
    struct Column {
        const char* name;
        const char* type;
    };
    constexpr Column kColumns[] = {
        {"key", "TEXT"}, {"version", "INTEGER"}, {"nonce", "BLOB"}, {"sealed", "BLOB"}};
    SqliteStatement info(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('items')");
    for (const Column& c : kColumns) {
        if (!info.step()) return "its items table is not ours";
        if (info.columnText(0) != c.name || info.columnText(1) != c.type ||
            info.columnInt(2) != 1 || info.columnInt(3) != (c.name == kColumns[0].name ? 1 : 0))
            return "its items table is not ours";
    }
    if (info.step()) return "its items table is not ours";
    SqliteStatement check(db_, "PRAGMA quick_check");
    if (!check.step() || check.columnText(0) != "ok") return "damaged";
    return nullptr;
}

// Looked for before every operation: one may turn up at any time, and SQLite would refuse
// every operation until it goes.
void SqliteEncryptedStore::setAsideStrangers() {
    const auto found = SqliteFileKinds::setAsideStrangers(folder_ / kDatabaseFile);
    if (found.empty()) return;
    disconnect();
    for (const auto& name : found)
        GameLog::current().write("facepaint: " + name.string() +
                                 " was not a regular file; it is set aside");
}

void SqliteEncryptedStore::setAsideDamaged() {
    disconnect();
    try {
        auto names = SqliteFileKinds::namesOf(folder_ / kDatabaseFile);
        names.push_back(folder_ / kKeyFile);
        for (const auto& name : names) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
                DamagedFile::setAside(name);
        }
    } catch (const std::exception& e) {
        throw Error(std::string("a damaged store cannot be set aside: ") + e.what());
    }
}

sqlite3* SqliteEncryptedStore::connection() {
    if (db_) return db_;
    try {
        open();
        if (damage()) {
            setAsideDamaged();
            open();
            if (const char* still = damage()) throw Error(still);
        }
        if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            SqliteStatement::fail(db_, "set up");
    } catch (...) {
        noteLock();
        disconnect();
        throw;
    }
    return db_;
}

// All or nothing, so the file of pending changes never gets ahead of the database.
void SqliteEncryptedStore::writePending(sqlite3* db) {
    pending_.writeTo([&](const PendingChanges::Record& held) {
        transaction(db, [&] {
            if (held.reset) removeAllRows(db);
            for (const auto& [key, bytes] : held.changes) {
                if (!bytes)
                    removeRow(db, key);
                else if (held.merge.contains(key))
                    sealMerged(db, key, *bytes);
                else
                    seal(db, key, *bytes);
            }
        });
    });
}

void SqliteEncryptedStore::transaction(sqlite3* db, const std::function<void()>& work) {
    execute(db, "BEGIN IMMEDIATE");
    try {
        work();
        execute(db, "COMMIT");
    } catch (...) {
        noteLock();  // before the rollback answers for the connection
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

template <typename Work>
auto SqliteEncryptedStore::guarded(Work&& work, bool heldBackFirst) {
    for (int attempt = 1;; ++attempt) {
        lockedOut_ = false;
        try {
            pending_.load();  // before the database: an earlier run's changes come first
            setAsideStrangers();
            sqlite3* db = connection();
            if (heldBackFirst) writePending(db);
            return work(db);
        } catch (const StoreKey::Damaged&) {
            if (attempt > 1) throw Error("the store's key file holds no key");
            setAsideDamaged();  // its rows do not open without the key: a fresh store
        } catch (const Error&) {
            noteLock();
            disconnect();
            throw;
        } catch (const std::exception& e) {
            // A fresh connection next time: the file may have been repaired or replaced meanwhile.
            noteLock();
            disconnect();
            throw Error(e.what());
        }
    }
}

void SqliteEncryptedStore::seal(sqlite3* db, std::string_view key, const Bytes& bytes) {
    auto sealed = StoreSeal::seal(StoreKey::loadOrCreate(folder_ / kKeyFile),
                                  associatedData(kFormatVersion, key), bytes);
    SqliteStatement insert(db,
                           "INSERT OR REPLACE INTO items(key, version, nonce, sealed)"
                           " VALUES(?1, ?2, ?3, ?4)");
    insert.bindText(1, key);
    insert.bindInt(2, kFormatVersion);
    insert.bindBlob(3, sealed.nonce);
    insert.bindBlob(4, sealed.box);
    insert.step();
}

void SqliteEncryptedStore::sealMerged(sqlite3* db, std::string_view key, const Bytes& bytes) {
    std::optional<Bytes> stored;
    try {
        stored = readRow(db, key);
    } catch (const Error&) {
        // A row that does not open holds nothing to keep.
    }
    seal(db, key, stored ? StoredValueMerge::merge(*stored, bytes) : bytes);
}

std::optional<EncryptedStore::Bytes> SqliteEncryptedStore::readRow(sqlite3* db,
                                                                    std::string_view key) {
    SqliteStatement select(db, "SELECT version, nonce, sealed FROM items WHERE key = ?1");
    select.bindText(1, key);
    if (!select.step()) return std::nullopt;
    int version = select.columnInt(0);
    StoreSeal::Sealed sealed{select.columnBlob(1), select.columnBlob(2)};
    if (version != kFormatVersion) throw Error("stored in an unknown format");
    auto secret = StoreKey::load(folder_ / kKeyFile);
    if (!secret) throw Error("the store's key is gone");
    auto plain = StoreSeal::open(*secret, associatedData(version, key), sealed);
    if (!plain) throw Error("stored value does not open with this install's key");
    return plain;
}

void SqliteEncryptedStore::sayHeldBack(const char* why) {
    if (saidHeldBack_) return;
    saidHeldBack_ = true;
    GameLog::current().write(std::string("facepaint: the encrypted store in ") + folder_.string() +
                             " cannot be written (" + why + "); changes are kept in " +
                             PendingChanges::kFile + " and read from there until it can");
}

SqliteEncryptedStore::~SqliteEncryptedStore() {
    // A last short try for what a lock held back; its file keeps it for the next run.
    if (!pending_.empty()) {
        try {
            guarded([](sqlite3*) {});
        } catch (const std::exception&) {
        }
    }
    disconnect();
}

// A change the database does not take is kept to be written later, and so is every change
// after it, so that none overtakes an earlier one.
template <typename Change>
void SqliteEncryptedStore::changeOrKeep(Change&& change, const std::function<void()>& keep) {
    try {
        guarded(std::forward<Change>(change));
    } catch (const Error& e) {
        if (!pending_.loaded()) throw;
        if (!lockedOut_) sayHeldBack(e.what());
        try {
            keep();
        } catch (const std::exception&) {
            // Kept in memory only; the caller's own copy is the one left.
        }
        throw;
    }
}

void SqliteEncryptedStore::setItem(std::string_view key, const Bytes& bytes) {
    const bool unread = unread_.contains(key);
    changeOrKeep(
        [&](sqlite3* db) {
            if (!unread) return seal(db, key, bytes);
            // Read and written in one transaction, so nothing slips in between.
            transaction(db, [&] { sealMerged(db, key, bytes); });
        },
        [&] { pending_.set(key, bytes, unread); });
}

std::optional<EncryptedStore::Bytes> SqliteEncryptedStore::getItem(std::string_view key) {
    const auto read = [&](sqlite3* db) { return readRow(db, key); };
    const auto known = [&](std::optional<Bytes> value) {
        if (auto it = unread_.find(key); it != unread_.end()) unread_.erase(it);
        return value;
    };
    try {
        return known(guarded(read));
    } catch (const Error&) {
        // What was set while the database could not be written is what reads back.
        if (auto kept = pending_.find(key)) {
            if (!*kept || !pending_.merges(key)) return *kept;
            try {
                const auto stored = guarded(read, false);
                return stored ? StoredValueMerge::merge(*stored, **kept) : *kept;
            } catch (const Error&) {
                return *kept;  // still partial: what comes of it merges when written
            }
        }
        if (pending_.resetPending()) return std::nullopt;
        if (pending_.empty()) {
            unread_.emplace(key);
            throw;
        }
    }
    // Perhaps only the writing failed: nothing held back touches this key, so the
    // database's own row is the one to answer.
    try {
        return known(guarded(read, false));
    } catch (const Error&) {
        unread_.emplace(key);
        throw;
    }
}

void SqliteEncryptedStore::removeItem(std::string_view key) {
    if (auto it = unread_.find(key); it != unread_.end()) unread_.erase(it);
    changeOrKeep([&](sqlite3* db) { removeRow(db, key); }, [&] { pending_.remove(key); });
}

void SqliteEncryptedStore::reset() {
    unread_.clear();
    changeOrKeep([&](sqlite3* db) { removeAllRows(db); }, [&] { pending_.reset(); });
}

}  // namespace fp::platform
