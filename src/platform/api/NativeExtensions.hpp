#pragma once
// Native extensions: the maker's own code shipped with the app, reached by an extension id.
// A handle calls the extension's functions by name, with texts as arguments; nothing comes
// back. UI thread only.
// Header-only so the kit can ask for extensions without linking the platform backend; the
// backend installs the real loader. Until then no extension is present.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class NativeExtensions : public runtime::ServiceSlot<NativeExtensions> {
public:
    class None;
    // Until the backend installs its loader: no extension is present.
    using Fallback = None;

    // One loaded extension.
    class Handle {
    public:
        virtual ~Handle() = default;
        // Calls the function of that name; false when the extension has no such function.
        virtual bool call(std::string_view function, const std::vector<std::string>& args) = 0;
    };

    virtual ~NativeExtensions() = default;

    // A handle to the extension with that id, or none when it is absent or cannot be loaded.
    virtual std::shared_ptr<Handle> open(std::string_view extensionId) = 0;
};

class NativeExtensions::None final : public NativeExtensions {
public:
    std::shared_ptr<Handle> open(std::string_view) override { return nullptr; }
};

}  // namespace fp::platform
