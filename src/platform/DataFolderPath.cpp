#include "platform/DataFolderPath.hpp"

#include <SDL.h>

namespace fp::platform {

std::filesystem::path resolveDataFolder(const std::string& dataDirOption) {
    std::filesystem::path folder = dataDirOption;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath("", "facepaint");
        if (!pref) return {};
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return {};
    return folder;
}

}  // namespace fp::platform
