#include "platform/FixedDeviceFacts.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <fstream>

namespace fp::platform {
namespace {

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string systemLanguage() {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            language = locales[0].language;
            if (locales[0].country) language += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return language;
}

}  // namespace

DeviceProfile FixedDeviceFacts::desktop(int windowWidth, int windowHeight) {
    DeviceProfile p;
    p.name = "desktop";
    p.os = SDL_GetPlatform();
    utsname uts{};
    if (uname(&uts) == 0) p.os += std::string(" ") + uts.release;
    p.manufacturer = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    if (p.manufacturer.empty()) p.manufacturer = "Unknown";
    p.language = systemLanguage();
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && std::isfinite(ddpi) && ddpi > 0)
        p.dpi = ddpi;
    p.fullScreenWidth = windowWidth;
    p.fullScreenHeight = windowHeight;
    return p;
}

}  // namespace fp::platform
