#pragma once
// Native extensions as shared libraries in one folder: the extension "com.maker.thing" is the
// file "com.maker.thing.so" there, opened with dlopen. Its functions have the C signature
//     extern "C" void name(int argc, const char* const* argv);
// and are looked up by name. Ids that are not plain file names find nothing.

#include <filesystem>

#include "platform/api/NativeExtensions.hpp"

namespace fp::platform {

class SharedLibraryExtensions final : public NativeExtensions {
public:
    using Function = void (*)(int argc, const char* const* argv);

    explicit SharedLibraryExtensions(std::filesystem::path folder);

    std::shared_ptr<Handle> open(std::string_view extensionId) override;

private:
    std::filesystem::path folder_;
};

}  // namespace fp::platform
