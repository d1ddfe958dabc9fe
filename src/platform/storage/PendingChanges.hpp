#pragma once
// The encrypted store's changes that a lock on its database held back, in the order that
// matters (a reset first, then the last change per key). They are kept in memory and, sealed
// with the store's key, in a file beside the database, so a change made while the lock lasts
// until quit outlives the run: the next run writes them into the database before it reads
// anything. A change made without knowing the stored value (its read had failed) is marked
// to merge with what the database holds when it is written (StoredValueMerge), never to
// replace it. A file that does not open is set aside as damaged.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/StoreSeal.hpp"

namespace fp::platform {

class PendingChanges {
public:
    using Bytes = StoreSeal::Bytes;
    using Changes = std::map<std::string, std::optional<Bytes>, std::less<>>;
    using Keys = std::set<std::string, std::less<>>;

    // What the file holds once unsealed: the CBOR record {"reset": boolean, "changes": {key:
    // bytes, or null for a removal}, "merge": [keys of changes that merge]} ("merge" may be
    // missing: nothing merges).
    struct Record {
        bool reset = false;
        Changes changes;
        Keys merge;  // each names a change that holds bytes
        friend bool operator==(const Record&, const Record&) = default;
    };
    static Bytes encode(const Record& record);
    // None for bytes that are not such a record.
    static std::optional<Record> decode(const Bytes& plain);

    static constexpr const char* kFile = "encrypted-store.pending";

    // Kept in `folder`, sealed with the key in `keyFile`.
    PendingChanges(std::filesystem::path folder, std::filesystem::path keyFile);

    // Reads the file an earlier run left, once; later calls do nothing. Throws
    // std::runtime_error when it cannot be read (nothing is loaded then; call again).
    void load();
    bool loaded() const { return loaded_; }

    bool empty() const { return !record_.reset && record_.changes.empty() && !fileLeft_; }
    bool resetPending() const { return record_.reset; }
    // What is pending for `key`: its bytes, or none for a removal; nothing when nothing is.
    std::optional<std::optional<Bytes>> find(std::string_view key) const;
    // Whether the bytes pending for `key` merge with the stored value.
    bool merges(std::string_view key) const { return record_.merge.contains(key); }

    // Each keeps the change, then saves the file. Throws std::runtime_error when the file
    // cannot be saved (the change is still kept in memory). A set that merges, or that
    // follows one for the same key (it was built on a partial value), merges; a removal or a
    // reset never does.
    void set(std::string_view key, const Bytes& bytes, bool merge = false);
    void remove(std::string_view key);
    void reset();

    // Hands every change over at once (whether a reset comes first, then the last change per
    // key and which of them merge) and, once `write` returns, forgets them and removes the
    // file. Whatever `write` throws is passed on and everything stays pending. Throws
    // std::runtime_error when the file cannot be removed; it is tried again by the next call,
    // and until then the changes do not count as written (empty() is false).
    void writeTo(const std::function<void(const Record&)>& write);

private:
    void save();
    void setAsideDamaged();
    void removeFile();

    std::filesystem::path file_;
    std::filesystem::path keyFile_;
    bool loaded_ = false;
    Record record_;
    bool fileLeft_ = false;  // written out, but the file could not be removed
};

}  // namespace fp::platform
