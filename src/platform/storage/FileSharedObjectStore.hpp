#pragma once
// Shared objects as files in one folder, one file per object name ("<name>.sol"). Names are
// plain file names: letters, digits, '_', '-' and '.', not starting with '.'; anything else is
// refused, so a name never reaches outside the folder.

#include <filesystem>

#include "platform/api/SharedObjectStore.hpp"

namespace fp::platform {

class FileSharedObjectStore final : public SharedObjectStore {
public:
    explicit FileSharedObjectStore(std::filesystem::path folder);

    std::shared_ptr<Object> open(std::string_view name) override;

    static bool isUsableName(std::string_view name);

private:
    std::filesystem::path folder_;
};

}  // namespace fp::platform
