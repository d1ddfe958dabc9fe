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
    // Whether `path`, with every link in it followed, is still inside `folder`.
    static bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& path);
};

}  // namespace fp
