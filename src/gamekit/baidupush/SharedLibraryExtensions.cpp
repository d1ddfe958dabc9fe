#include "gamekit/baidupush/SharedLibraryExtensions.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <system_error>

namespace fp {

namespace {

bool isPlainId(std::string_view id) {
    if (id.empty() || id.size() > 200 || id.front() == '.') return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

class Library final : public platform::NativeExtensions::Handle {
public:
    explicit Library(void* handle) : handle_(handle) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() override { dlclose(handle_); }

    bool call(std::string_view function, const std::vector<std::string>& args) override {
        auto symbol = dlsym(handle_, std::string(function).c_str());
        if (!symbol) return false;
        std::vector<const char*> argv;
        argv.reserve(args.size() + 1);
        for (const auto& arg : args) argv.push_back(arg.c_str());
        argv.push_back(nullptr);
        reinterpret_cast<SharedLibraryExtensions::Function>(symbol)(static_cast<int>(args.size()),
                                                                    argv.data());
        return true;
    }

private:
    void* handle_;
};

}  // namespace

SharedLibraryExtensions::SharedLibraryExtensions(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::shared_ptr<platform::NativeExtensions::Handle> SharedLibraryExtensions::open(
    std::string_view extensionId) {
    // An empty folder would let dlopen search the system library path instead.
    if (folder_.empty() || !isPlainId(extensionId)) return nullptr;
    auto file = folder_ / (std::string(extensionId) + ".so");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return std::make_shared<Library>(handle);
}

}  // namespace fp
