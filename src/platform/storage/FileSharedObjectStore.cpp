#include "platform/storage/FileSharedObjectStore.hpp"

#include <algorithm>

#include "platform/storage/FileSharedObject.hpp"

namespace fp::platform {

FileSharedObjectStore::FileSharedObjectStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::shared_ptr<SharedObjectStore::Object> FileSharedObjectStore::open(std::string_view name) {
    if (!isUsableName(name)) throw Error("unusable shared object name");
    return std::make_shared<FileSharedObject>(folder_ / (std::string(name) + ".sol"));
}

bool FileSharedObjectStore::isUsableName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

}  // namespace fp::platform
