#include "platform/storage/SqliteEncryptedStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/SqliteStatement.hpp"
#include "platform/storage/StoreKey.hpp"

namespace fp::platform {

namespace {

constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Binds the value to its key and to the format it was written in.
std::vector<unsigned char> associatedData(int version, std::string_view key) {
    std::vector<unsigned char> ad;
    ad.reserve(4 + key.size());
    for (int shift = 24; shift >= 0; shift -= 8) ad.push_back((version >> shift) & 0xff);
    ad.insert(ad.end(), key.begin(), key.end());
    return ad;
}

}  // namespace

SqliteEncryptedStore::SqliteEncryptedStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

SqliteEncryptedStore::~SqliteEncryptedStore() {
    // A last try for what a lock held back; the caller's own copy has it otherwise.
    if (!pending_.empty() || pendingReset_) {
        try {
            if (sqlite3* db = connection()) {
                sqlite3_busy_timeout(db, 200);
                writePending(db);
            }
        } catch (const std::exception&) {
        }
    }
    disconnect();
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
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

void SqliteEncryptedStore::setAsideDamaged() {
    disconnect();
    try {
        for (const char* name : {kDatabaseFile, kKeyFile}) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(folder_ / name, ec)))
                DamagedFile::setAside(folder_ / name);
        }
        const auto journal = folder_ / (std::string(kDatabaseFile) + "-journal");
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(journal, ec)))
            DamagedFile::setAside(journal);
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

bool SqliteEncryptedStore::writePending(sqlite3* db) {
    if (pending_.empty() && !pendingReset_) return true;
    try {
        if (pendingReset_) {
            SqliteStatement removeAll(db, "DELETE FROM items");
            removeAll.step();
            pendingReset_ = false;
        }
        while (!pending_.empty()) {
            auto first = pending_.begin();
            if (first->second) {
                seal(db, first->first, *first->second);
            } else {
                SqliteStatement remove(db, "DELETE FROM items WHERE key = ?1");
                remove.bindText(1, first->first);
                remove.step();
            }
            pending_.erase(first);
        }
        return true;
    } catch (const std::runtime_error&) {
        if (busy()) return false;
        throw;
    }
}

template <typename Work>
auto SqliteEncryptedStore::guarded(Work&& work) {
    for (int attempt = 1;; ++attempt) {
        lockedOut_ = false;
        try {
            sqlite3* db = connection();
            writePending(db);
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
    auto secret = StoreKey::loadOrCreate(folder_ / kKeyFile);
    std::vector<unsigned char> nonce(kNonceBytes);
    randombytes_buf(nonce.data(), nonce.size());
    auto ad = associatedData(kFormatVersion, key);
    std::vector<unsigned char> sealed(bytes.size() + kTagBytes);
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data(), &sealedSize, bytes.data(),
                                               bytes.size(), ad.data(), ad.size(), nullptr,
                                               nonce.data(), secret.data());
    sealed.resize(sealedSize);
    SqliteStatement insert(db,
                           "INSERT OR REPLACE INTO items(key, version, nonce, sealed)"
                           " VALUES(?1, ?2, ?3, ?4)");
    insert.bindText(1, key);
    insert.bindInt(2, kFormatVersion);
    insert.bindBlob(3, nonce);
    insert.bindBlob(4, sealed);
    insert.step();
}

// While the database is locked, a change is kept to be written later and answers reads.
template <typename Change>
void SqliteEncryptedStore::changeOrKeep(Change&& change, const std::function<void()>& keep) {
    try {
        guarded(std::forward<Change>(change));
    } catch (const Error&) {
        if (!lockedOut_) throw;
        keep();
        throw;
    }
}

void SqliteEncryptedStore::setItem(std::string_view key, const Bytes& bytes) {
    changeOrKeep([&](sqlite3* db) { seal(db, key, bytes); },
                 [&] { pending_[std::string(key)] = bytes; });
}

std::optional<EncryptedStore::Bytes> SqliteEncryptedStore::getItem(std::string_view key) {
    if (auto kept = pending_.find(key); kept != pending_.end()) {
        // Locked a moment ago: try to write it out, and answer what was last set meanwhile.
        try {
            guarded([](sqlite3*) {});
        } catch (const Error&) {
        }
        if (kept = pending_.find(key); kept != pending_.end()) return kept->second;
    }
    if (pendingReset_) {
        try {
            guarded([](sqlite3*) {});
        } catch (const Error&) {
        }
        if (pendingReset_) return std::nullopt;
    }
    return guarded([&](sqlite3* db) -> std::optional<Bytes> {
        SqliteStatement select(db, "SELECT version, nonce, sealed FROM items WHERE key = ?1");
        select.bindText(1, key);
        if (!select.step()) return std::nullopt;
        int version = select.columnInt(0);
        auto nonce = select.columnBlob(1);
        auto sealed = select.columnBlob(2);
        if (version != kFormatVersion) throw Error("stored in an unknown format");
        if (nonce.size() != kNonceBytes || sealed.size() < kTagBytes)
            throw Error("stored value is damaged");
        auto secret = StoreKey::load(folder_ / kKeyFile);
        if (!secret) throw Error("the store's key is gone");
        auto ad = associatedData(version, key);
        Bytes plain(sealed.size() - kTagBytes);
        unsigned long long plainSize = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                plain.data(), &plainSize, nullptr, sealed.data(), sealed.size(), ad.data(),
                ad.size(), nonce.data(), secret->data()) != 0)
            throw Error("stored value does not open with this install's key");
        plain.resize(plainSize);
        return plain;
    });
}

void SqliteEncryptedStore::removeItem(std::string_view key) {
    changeOrKeep(
        [&](sqlite3* db) {
            SqliteStatement remove(db, "DELETE FROM items WHERE key = ?1");
            remove.bindText(1, key);
            remove.step();
        },
        [&] { pending_[std::string(key)] = std::nullopt; });
}

void SqliteEncryptedStore::reset() {
    changeOrKeep(
        [&](sqlite3* db) {
            SqliteStatement removeAll(db, "DELETE FROM items");
            removeAll.step();
        },
        [&] {
            pending_.clear();
            pendingReset_ = true;
        });
}

}  // namespace fp::platform
