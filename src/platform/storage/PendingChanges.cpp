#include "platform/storage/PendingChanges.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/FileDescriptor.hpp"
#include "runtime/ValueCbor.hpp"

namespace fp::platform {

using runtime::Value;
using runtime::ValueCbor;

namespace {

// Tells this file's sealed bytes from a stored item's, whose associated data starts with the
// format version.
const StoreSeal::Blob kAssociated = {'F', 'P', 'P', 'C', 0, 0, 0, 1};

}  // namespace

PendingChanges::Bytes PendingChanges::encode(const Record& record) {
    Value::Record changes;
    for (const auto& [key, bytes] : record.changes)
        changes.emplace(key, bytes ? Value(*bytes) : Value());
    Value value;
    value.set("reset", record.reset);
    value.set("changes", Value(std::move(changes)));
    if (!record.merge.empty()) {
        Value::List merge(record.merge.begin(), record.merge.end());
        value.set("merge", Value(std::move(merge)));
    }
    return ValueCbor::encode(value);
}

std::optional<PendingChanges::Record> PendingChanges::decode(const Bytes& plain) {
    Value value;
    try {
        value = ValueCbor::decode(plain);
    } catch (const ValueCbor::Error&) {
        return std::nullopt;
    }
    if (!value.isRecord() || !value["reset"].isBoolean() || !value["changes"].isRecord())
        return std::nullopt;
    Record record{value["reset"].asBoolean(), {}, {}};
    for (const auto& [key, change] : value["changes"].asRecord()) {
        if (change.isBytes())
            record.changes.emplace(key, change.asBytes());
        else if (change.isNone())
            record.changes.emplace(key, std::nullopt);
        else
            return std::nullopt;
    }
    const Value& merge = value["merge"];
    if (!merge.isNone() && !merge.isList()) return std::nullopt;
    for (const Value& key : merge.asList()) {
        if (!key.isText()) return std::nullopt;
        auto change = record.changes.find(key.asText());
        if (change == record.changes.end() || !change->second) return std::nullopt;
        record.merge.insert(key.asText());
    }
    return record;
}

PendingChanges::PendingChanges(std::filesystem::path folder, std::filesystem::path keyFile)
    : file_(std::move(folder) / kFile), keyFile_(std::move(keyFile)) {}

void PendingChanges::load() {
    if (loaded_) return;
    std::optional<AtomicFile::Bytes> bytes;
    try {
        bytes = AtomicFile::read(file_);
    } catch (const std::system_error& e) {
        if (e.code() != std::errc::invalid_argument && e.code() != std::errc::file_too_large) throw;
        return setAsideDamaged();
    }
    if (!bytes) {
        loaded_ = true;
        return;
    }
    const auto key = [&]() -> std::optional<StoreKey> {
        try {
            return StoreKey::load(keyFile_);
        } catch (const StoreKey::Damaged&) {
            return std::nullopt;  // the store sets the key file aside itself
        }
    }();
    if (!key || bytes->size() < StoreSeal::kNonceBytes) return setAsideDamaged();
    const auto split = bytes->begin() + StoreSeal::kNonceBytes;
    auto plain = StoreSeal::open(
        *key, kAssociated,
        {StoreSeal::Blob(bytes->begin(), split), StoreSeal::Blob(split, bytes->end())});
    if (!plain) return setAsideDamaged();
    auto record = decode(*plain);
    if (!record) return setAsideDamaged();
    record_ = std::move(*record);
    loaded_ = true;
}

void PendingChanges::setAsideDamaged() {
    DamagedFile::setAside(file_);
    loaded_ = true;
}

std::optional<std::optional<PendingChanges::Bytes>> PendingChanges::find(
    std::string_view key) const {
    if (auto kept = record_.changes.find(key); kept != record_.changes.end()) return kept->second;
    return std::nullopt;
}

void PendingChanges::set(std::string_view key, const Bytes& bytes, bool merge) {
    record_.changes[std::string(key)] = bytes;
    if (merge) record_.merge.emplace(key);
    save();
}

void PendingChanges::remove(std::string_view key) {
    record_.changes[std::string(key)] = std::nullopt;
    if (auto it = record_.merge.find(key); it != record_.merge.end()) record_.merge.erase(it);
    save();
}

void PendingChanges::reset() {
    record_ = Record{true, {}, {}};
    save();
}

void PendingChanges::save() {
    auto sealed =
        StoreSeal::seal(StoreKey::loadOrCreate(keyFile_), kAssociated, encode(record_));
    AtomicFile::Bytes bytes = std::move(sealed.nonce);
    bytes.insert(bytes.end(), sealed.box.begin(), sealed.box.end());
    AtomicFile::replace(file_, bytes, 0600);
    fileLeft_ = false;
}

void PendingChanges::writeTo(const std::function<void(const Record&)>& write) {
    if (record_.reset || !record_.changes.empty()) {
        write(record_);
        record_ = Record{};
        fileLeft_ = true;
    }
    if (fileLeft_) removeFile();
}

// Gone for good before anything else is written, or a later run would write these again over
// newer values.
void PendingChanges::removeFile() {
    if (::unlink(file_.c_str()) != 0 && errno != ENOENT)
        throw std::system_error(errno, std::generic_category(), "remove " + file_.string());
    FileDescriptor folder(::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0)
        throw std::system_error(errno, std::generic_category(), "sync " + file_.string());
    fileLeft_ = false;
}

}  // namespace fp::platform
