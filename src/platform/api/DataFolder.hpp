#pragma once
// The application's private data folder, where its stores and app files live. UI thread only.
// Header-only so the kit can find it without linking the platform backend; the backend
// installs the real folder. Until then there is none, and whatever needs it fails.

#include <filesystem>
#include <memory>
#include <optional>

namespace fp::platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;

    // The folder's absolute path; it exists once installed.
    virtual std::filesystem::path path() const = 0;
    // Whether a name relative to the folder is one of the stores' own files (never an app
    // file).
    virtual bool isStoreFile(const std::filesystem::path& /*relative*/) const { return false; }

    // The installed folder, or none.
    static std::optional<std::filesystem::path> current() {
        const auto& installed = slot();
        if (!installed) return std::nullopt;
        return installed->path();
    }
    // isStoreFile() of the installed folder; false without one.
    static bool currentHoldsStoreFile(const std::filesystem::path& relative) {
        const auto& installed = slot();
        return installed && installed->isStoreFile(relative);
    }
    // Installs `folder` for everyone who looks it up from now on; none removes it.
    static void install(std::shared_ptr<const DataFolder> folder) { slot() = std::move(folder); }

private:
    static std::shared_ptr<const DataFolder>& slot() {
        static std::shared_ptr<const DataFolder> installed;
        return installed;
    }
};

}  // namespace fp::platform
