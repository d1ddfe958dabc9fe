#pragma once
// One native extension opened with dlopen; closed when the last holder lets go. Functions are
// looked up by name and called with the C signature of SharedLibraryExtensions::Function.

#include "platform/api/NativeExtensions.hpp"

namespace fp::platform {

class SharedLibraryHandle final : public NativeExtensions::Handle {
public:
    // Takes over `handle`, a result of dlopen.
    explicit SharedLibraryHandle(void* handle) : handle_(handle) {}
    SharedLibraryHandle(const SharedLibraryHandle&) = delete;
    SharedLibraryHandle& operator=(const SharedLibraryHandle&) = delete;
    ~SharedLibraryHandle() override;

    bool call(std::string_view function, const std::vector<std::string>& args) override;

private:
    void* handle_;
};

}  // namespace fp::platform
