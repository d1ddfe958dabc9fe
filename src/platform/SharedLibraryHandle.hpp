#pragma once
// One native extension, open while a holder keeps it. Functions are looked up by name and
// called with the C signature of SharedLibraryExtensions::Function.

#include <memory>

#include "platform/SharedLibrary.hpp"
#include "platform/api/NativeExtensions.hpp"

namespace fp::platform {

class SharedLibraryHandle final : public NativeExtensions::Handle {
public:
    explicit SharedLibraryHandle(std::shared_ptr<SharedLibrary> library)
        : library_(std::move(library)) {}

    bool call(std::string_view function, const std::vector<std::string>& args) override;

private:
    std::shared_ptr<SharedLibrary> library_;
};

}  // namespace fp::platform
