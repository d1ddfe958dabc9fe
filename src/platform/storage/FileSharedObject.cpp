#include "platform/storage/FileSharedObject.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "runtime/ValueCbor.hpp"

namespace fp::platform {

using runtime::Value;
using runtime::ValueCbor;

namespace {
// "FPSO" and the format version.
constexpr std::array<std::uint8_t, 5> kMagic{'F', 'P', 'S', 'O', 1};
}  // namespace

FileSharedObject::FileSharedObject(std::filesystem::path file) : file_(std::move(file)) {
    std::optional<Value::Bytes> bytes;
    try {
        bytes = AtomicFile::read(file_);
    } catch (const std::system_error& e) {
        // Not a regular file, or far larger than ours: not a shared object. Anything else
        // (no permission, a failing disk) may pass; the file is then left alone.
        if (e.code() != std::errc::invalid_argument && e.code() != std::errc::file_too_large)
            throw SharedObjectStore::Error(e.what());
        setAside();
        return;
    }
    if (!bytes) return;
    try {
        entries_ = decodeFile(*bytes);
    } catch (const SharedObjectStore::Error&) {
        setAside();
    }
}

void FileSharedObject::setAside() {
    try {
        DamagedFile::setAside(file_);
    } catch (const std::exception& e) {
        // It stays where it is, and unwritten over: this object is not available.
        throw SharedObjectStore::Error(e.what());
    }
}

Value FileSharedObject::get(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? Value{} : it->second;
}

void FileSharedObject::set(std::string_view key, const Value& value) {
    // Refused here so that one value the file cannot hold never blocks every later flush.
    try {
        ValueCbor::encode(value);
    } catch (const ValueCbor::Error& e) {
        throw SharedObjectStore::Error(e.what());
    }
    entries_[std::string(key)] = value;
}

void FileSharedObject::remove(std::string_view key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) entries_.erase(it);
}

void FileSharedObject::clear() {
    entries_.clear();
}

void FileSharedObject::flush() {
    try {
        AtomicFile::replace(file_, encodeFile(entries_));
    } catch (const std::exception& e) {
        throw SharedObjectStore::Error(e.what());
    }
}

Value::Bytes FileSharedObject::encodeFile(const Value::Record& entries) {
    Value::Bytes bytes(kMagic.begin(), kMagic.end());
    auto body = ValueCbor::encode(Value{entries});
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

Value::Record FileSharedObject::decodeFile(const Value::Bytes& bytes) {
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        throw SharedObjectStore::Error("not a shared object file");
    Value decoded;
    try {
        decoded = ValueCbor::decode(Value::Bytes(bytes.begin() + kMagic.size(), bytes.end()));
    } catch (const ValueCbor::Error& e) {
        throw SharedObjectStore::Error(e.what());
    }
    if (!decoded.isRecord()) throw SharedObjectStore::Error("not a shared object file");
    return decoded.asRecord();
}

}  // namespace fp::platform
