#include "platform/BuiltInAssets.hpp"

#include <SDL.h>

#include "runtime/AppIdentity.hpp"

namespace fp::platform {

std::filesystem::path builtInAssetsBeside(const std::filesystem::path& programFolder) {
    const std::filesystem::path installed =
        programFolder / ".." / "share" / runtime::AppIdentity::current().program;
    for (const auto& candidate : {installed, programFolder / "assets"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate / "application.xml", ec))
            return candidate.lexically_normal();
    }
    return installed.lexically_normal();
}

std::filesystem::path builtInAssets() {
    std::filesystem::path folder = ".";
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return builtInAssetsBeside(folder);
}

}  // namespace fp::platform
