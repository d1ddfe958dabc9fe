#include "platform/storage/SqliteEncryptedStore.hpp"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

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
    disconnect();
}

void SqliteEncryptedStore::disconnect() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3* SqliteEncryptedStore::connection() {
    if (db_) return db_;
    auto path = (folder_ / kDatabaseFile).string();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) SqliteStatement::fail(db_, "open");
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS items("
        " key TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL,"
        " nonce BLOB NOT NULL, sealed BLOB NOT NULL)";
    if (sqlite3_exec(db_, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
        SqliteStatement::fail(db_, "set up");
    return db_;
}

template <typename Work>
auto SqliteEncryptedStore::guarded(Work&& work) {
    try {
        return work(connection());
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        // A fresh connection next time: the file may have been repaired or replaced meanwhile.
        disconnect();
        throw Error(e.what());
    }
}

void SqliteEncryptedStore::setItem(std::string_view key, const Bytes& bytes) {
    guarded([&](sqlite3* db) {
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
    });
}

std::optional<EncryptedStore::Bytes> SqliteEncryptedStore::getItem(std::string_view key) {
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
    guarded([&](sqlite3* db) {
        SqliteStatement remove(db, "DELETE FROM items WHERE key = ?1");
        remove.bindText(1, key);
        remove.step();
    });
}

void SqliteEncryptedStore::reset() {
    guarded([&](sqlite3* db) {
        SqliteStatement removeAll(db, "DELETE FROM items");
        removeAll.step();
    });
}

}  // namespace fp::platform
