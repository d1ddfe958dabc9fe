#pragma once
// A data folder at a path fixed when the run starts. Its store files: the encrypted store's
// database, journal, key and pending changes, every shared object (*.sol), the host's
// notifications, and the leftovers of the stores (temporary and damaged files).

#include <filesystem>

#include "platform/api/DataFolder.hpp"

namespace fp::platform {

class FixedDataFolder final : public DataFolder {
public:
    explicit FixedDataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path() const override { return path_; }
    bool isStoreFile(const std::filesystem::path& relative) const override;

private:
    std::filesystem::path path_;
};

}  // namespace fp::platform
