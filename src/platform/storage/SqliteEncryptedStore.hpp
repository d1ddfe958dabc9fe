#pragma once
// The encrypted store on disk: one SQLite database with a row per key, each value sealed with
// XChaCha20-Poly1305 under a random nonce and the per-install key of a 0600 key file beside
// it. The stored key and the format version are bound as associated data, so a row moved to
// another key or written by another format does not open. Every write is its own committed
// transaction. Any failure, a value that no longer opens included, raises
// EncryptedStore::Error for that operation only; the next one tries afresh.

#include <filesystem>
#include <string>

#include "platform/api/EncryptedStore.hpp"

struct sqlite3;

namespace fp::platform {

class SqliteEncryptedStore final : public EncryptedStore {
public:
    // Keeps its files in `folder`; nothing is opened until the first operation.
    explicit SqliteEncryptedStore(std::filesystem::path folder);
    ~SqliteEncryptedStore() override;
    SqliteEncryptedStore(const SqliteEncryptedStore&) = delete;
    SqliteEncryptedStore& operator=(const SqliteEncryptedStore&) = delete;

    void setItem(std::string_view key, const Bytes& bytes) override;
    std::optional<Bytes> getItem(std::string_view key) override;
    void removeItem(std::string_view key) override;
    void reset() override;

    static constexpr const char* kDatabaseFile = "encrypted-store.db";
    static constexpr const char* kKeyFile = "encrypted-store.key";
    static constexpr int kFormatVersion = 1;

private:
    sqlite3* connection();
    void disconnect();
    // Runs `work` against the open database; any failure disconnects and becomes an Error.
    template <typename Work>
    auto guarded(Work&& work);

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
};

}  // namespace fp::platform
