#include "gamekit/data/IO.hpp"

#include <exception>
#include <fstream>
#include <memory>
#include <system_error>

#include "gamekit/data/AppFilePath.hpp"
#include "gamekit/data/SOL.hpp"
#include "platform/api/DataFolder.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "runtime/ValueCbor.hpp"

namespace fp {

using runtime::Value;

namespace {

constexpr const char* kSharedObjectName = "__quorrel__";

std::unique_ptr<SOL>& sharedObjectSlot() {
    static std::unique_ptr<SOL> sol;
    return sol;
}

SOL& sharedObject() {
    auto& sol = sharedObjectSlot();
    if (!sol) sol = std::make_unique<SOL>(kSharedObjectName);
    return *sol;
}

platform::EncryptedStore& encryptedStore() {
    // Kept alive by the installer for the run; looked up each time so that a device without
    // the store simply fails over.
    auto store = platform::EncryptedStore::current();
    if (!store) throw platform::EncryptedStore::Error("no encrypted store on this device");
    return *store;
}

std::string storedKey(std::string_view key) {
    return IO::FILE_NAME + std::string(key);
}

std::optional<std::filesystem::path> appFile(std::string_view name) {
    auto folder = platform::DataFolder::current();
    if (!folder) return std::nullopt;
    auto path = AppFilePath::resolve(*folder, name);
    // The stores' own files are not app files, and no link may lead out of the folder.
    if (!path || platform::DataFolder::currentHoldsStoreFile(path->lexically_relative(*folder)) ||
        !AppFilePath::staysInside(*folder, *path)) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

void IO::writeData(std::string_view key, const Value& value) {
    auto stored = storedKey(key);
    sharedObject();
    try {
        auto bytes = runtime::ValueCbor::encode(value);
        encryptedStore().setItem(stored, bytes);
    } catch (const std::exception&) {
        sharedObject().setData(stored, value);
    }
}

Value IO::readData(std::string_view key) {
    auto stored = storedKey(key);
    sharedObject();
    try {
        auto bytes = encryptedStore().getItem(stored);
        if (!bytes) return {};
        return runtime::ValueCbor::decode(*bytes);
    } catch (const std::exception&) {
        return sharedObject().getData(stored);
    }
}

void IO::deleteData(std::string_view key) {
    if (key.empty()) return deleteData();
    auto stored = storedKey(key);
    sharedObject();
    try {
        encryptedStore().removeItem(stored);
    } catch (const std::exception&) {
        sharedObject().clear(stored);
    }
}

void IO::deleteData() {
    sharedObject();
    try {
        encryptedStore().reset();
    } catch (const std::exception&) {
        sharedObject().clear();
    }
}

bool IO::writeFile(std::string_view name, const Value::Bytes& bytes) {
    auto path = appFile(name);
    if (!path) return false;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

std::optional<Value::Bytes> IO::readFile(std::string_view name) {
    auto path = appFile(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    Value::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool IO::deleteFile(std::string_view name) {
    auto path = appFile(name);
    if (!path) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(*path, ec)) &&
        !std::filesystem::is_symlink(std::filesystem::symlink_status(*path, ec)))
        return false;
    return std::filesystem::remove(*path, ec) && !ec;
}

void IO::resetForTests() {
    sharedObjectSlot().reset();
    FILE_NAME = "__quorrel__";
}

}  // namespace fp
