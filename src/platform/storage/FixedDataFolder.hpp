#pragma once
// A data folder at a path fixed when the run starts.

#include <filesystem>

#include "platform/api/DataFolder.hpp"

namespace fp::platform {

class FixedDataFolder final : public DataFolder {
public:
    explicit FixedDataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path() const override { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fp::platform
