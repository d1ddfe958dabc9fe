#pragma once
// The application's private data folder, where its stores and app files live. UI thread only.
// Header-only so the kit can find it without linking the platform backend; the backend
// installs the real folder. Until then there is none, and whatever needs it fails.

#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class DataFolder : public runtime::OptionalServiceSlot<const DataFolder> {
public:
    virtual ~DataFolder() = default;

    // The folder's absolute path; it exists once installed.
    virtual std::filesystem::path path() const = 0;
    // Whether a name relative to the folder is one of the stores' own files (never an app
    // file).
    virtual bool isStoreFile(const std::filesystem::path& /*relative*/) const { return false; }

    // The installed folder's path, or none.
    static std::optional<std::filesystem::path> current() {
        const auto installed = shared();
        if (!installed) return std::nullopt;
        return installed->path();
    }
    // isStoreFile() of the installed folder; false without one.
    static bool currentHoldsStoreFile(const std::filesystem::path& relative) {
        const auto installed = shared();
        return installed && installed->isStoreFile(relative);
    }
};

}  // namespace fp::platform
