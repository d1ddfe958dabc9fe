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

std::filesystem::path builtInLocalesBeside(const std::filesystem::path& programFolder) {
    std::error_code ec;
    if (std::filesystem::is_directory(programFolder / "locale", ec))
        return (programFolder / "locale").lexically_normal();
    return (programFolder / ".." / "share" / "locale").lexically_normal();
}

namespace {

std::filesystem::path programFolder() {
    std::filesystem::path folder = ".";
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

}  // namespace

std::filesystem::path builtInAssets() {
    return builtInAssetsBeside(programFolder());
}

std::filesystem::path builtInLocales() {
    return builtInLocalesBeside(programFolder());
}

}  // namespace fp::platform
