#pragma once
// The encrypted store on disk: one SQLite database with a row per key, each value sealed with
// XChaCha20-Poly1305 under a random nonce and the per-install key of a 0600 key file beside
// it. The stored key and the format version are bound as associated data, so a row moved to
// another key or written by another format does not open. Every write is its own committed
// transaction. Any failure, a value that no longer opens included, raises
// EncryptedStore::Error for that operation only; the next one tries afresh.
//
// A database that is not ours (not SQLite, damaged, another schema) or a key file that holds
// no key is set aside as damaged (DamagedFile), with the database, and a fresh store starts,
// so saving goes on, and so is anything at its names (journal, WAL, shm included) that is not
// a regular file (SqliteFileKinds), each said in one log line. A change the database does not
// take (locked by someone else, never waited for beyond a few milliseconds; or readable but
// not writable: a read-only file, a journal that cannot be made, a full disk) is kept
// (PendingChanges, which outlive the run), answered from there and written before anything
// else once the database takes it; the operation still raises Error, so the caller keeps its
// own copy too. That it cannot be written is said once a run in the log.
//
// A key whose read failed this run is one the caller cannot know: what it writes there next
// merges with the stored value (StoredValueMerge) instead of replacing it, held back or not,
// until a read of that key succeeds again.

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/api/EncryptedStore.hpp"
#include "platform/storage/PendingChanges.hpp"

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

    // How long an operation waits for another process's lock.
    static constexpr int kBusyTimeoutMs = 10;

private:
    sqlite3* connection();
    void open();
    // Why the open database is not ours, or nothing.
    const char* damage();
    void setAsideDamaged();
    // Moves what is not a regular file at the database's names out of the way.
    void setAsideStrangers();
    void disconnect();
    // Writes the changes kept while the database was locked. Throws std::runtime_error.
    void writePending(sqlite3* db);
    // Runs `work` in one write transaction, rolled back when it throws.
    void transaction(sqlite3* db, const std::function<void()>& work);
    // Runs `work` against the open database, after what a lock held back unless
    // `heldBackFirst` is false; any failure disconnects and becomes an Error. A damaged store
    // is set aside and `work` tried once more on a fresh one.
    template <typename Work>
    auto guarded(Work&& work, bool heldBackFirst = true);
    bool busy() const;
    // Remembers whether the failure at hand is someone else's lock.
    void noteLock();
    void seal(sqlite3* db, std::string_view key, const Bytes& bytes);
    // `bytes` merged into the stored row's value, or `bytes` when no row opens.
    void sealMerged(sqlite3* db, std::string_view key, const Bytes& bytes);
    // The row's value; throws Error when it does not open.
    std::optional<Bytes> readRow(sqlite3* db, std::string_view key);
    // Says once a run that changes are being held back for something other than a lock.
    void sayHeldBack(const char* why);
    template <typename Change>
    void changeOrKeep(Change&& change, const std::function<void()>& keep);

    std::filesystem::path folder_;
    sqlite3* db_ = nullptr;
    PendingChanges pending_;
    bool lockedOut_ = false;  // the last failure was a lock
    bool saidHeldBack_ = false;
    std::set<std::string, std::less<>> unread_;  // keys whose last read failed
};

}  // namespace fp::platform
