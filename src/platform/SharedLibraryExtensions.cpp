#include "platform/SharedLibraryExtensions.hpp"

#include "platform/SharedLibraryHandle.hpp"

#include <algorithm>
#include <system_error>

namespace fp::platform {

namespace {

bool isPlainId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id.front() == '.') return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

}  // namespace

SharedLibraryExtensions::SharedLibraryExtensions(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::shared_ptr<NativeExtensions::Handle> SharedLibraryExtensions::open(
    std::string_view extensionId) {
    // An empty folder would let dlopen search the system library path instead.
    if (folder_.empty() || !isPlainId(extensionId)) return nullptr;
    auto file = folder_ / (std::string(extensionId) + ".so");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    auto library = SharedLibrary::open(file);
    if (!library) return nullptr;
    return std::make_shared<SharedLibraryHandle>(std::move(library));
}

}  // namespace fp::platform
