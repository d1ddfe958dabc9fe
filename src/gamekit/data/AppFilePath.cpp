#include "gamekit/data/AppFilePath.hpp"

namespace fp {

std::optional<std::filesystem::path> AppFilePath::resolve(const std::filesystem::path& folder,
                                                          std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path relative(name);
    if (relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    relative = relative.lexically_normal();
    if (relative.empty() || relative == ".") return std::nullopt;
    auto first = *relative.begin();
    if (first == "..") return std::nullopt;
    // "a/" normalises to "a/" with an empty last part: a folder, not a file.
    if (relative.filename().empty()) return std::nullopt;
    return folder / relative;
}

}  // namespace fp
