#include "platform/DataFolderPath.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include "runtime/AppIdentity.hpp"

namespace fp::platform {

std::filesystem::path resolveDataFolder(const std::string& dataDirOption) {
    std::filesystem::path folder = dataDirOption;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath("", runtime::AppIdentity::current().dataFolder.c_str());
        if (!pref) return {};
        folder = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
        // Private from its first moment: only this user reads what the game stores.
        ::mkdir(folder.c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec)) return {};
    return folder;
}

}  // namespace fp::platform
