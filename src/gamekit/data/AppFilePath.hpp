#pragma once
// Where an app file lives: a relative name resolved inside the data folder. Absolute names,
// names that climb out of the folder and names of the folder itself resolve to nothing.

#include <filesystem>
#include <optional>
#include <string_view>

namespace fp {

class AppFilePath {
public:
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& folder,
                                                        std::string_view name);
};

}  // namespace fp
