#include "gamekit/data/IO.hpp"

#include <exception>
#include <memory>
#include <utility>

#include "gamekit/data/AppFilePath.hpp"
#include "gamekit/data/ContainedFiles.hpp"
#include "gamekit/data/SOL.hpp"
#include "platform/api/DataFolder.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/api/WholeFileWriter.hpp"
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

// The app files of the installed data folder, and `name` inside it; none without a folder or
// for a name that is not inside.
std::optional<std::pair<ContainedFiles, std::filesystem::path>> appFile(std::string_view name) {
    auto folder = platform::DataFolder::current();
    if (!folder) return std::nullopt;
    auto path = AppFilePath::resolve(*folder, name);
    if (!path) return std::nullopt;
    // The stores' own files are not app files.
    ContainedFiles files(
        *folder,
        [](const std::filesystem::path& relative) {
            return platform::DataFolder::currentHoldsStoreFile(relative);
        },
        [](int folderFd, const std::string& fileName, const ContainedFiles::Bytes& bytes) {
            const auto writer = platform::WholeFileWriter::shared();
            return writer && writer->replace(folderFd, fileName, bytes);
        });
    return std::pair{std::move(files), path->lexically_relative(*folder)};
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
    auto file = appFile(name);
    return file && file->first.write(file->second, bytes);
}

std::optional<Value::Bytes> IO::readFile(std::string_view name) {
    auto file = appFile(name);
    if (!file) return std::nullopt;
    return file->first.read(file->second);
}

bool IO::deleteFile(std::string_view name) {
    auto file = appFile(name);
    return file && file->first.remove(file->second);
}

void IO::resetForTests() {
    sharedObjectSlot().reset();
    FILE_NAME = "__quorrel__";
}

}  // namespace fp
