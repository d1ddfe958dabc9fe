#include "platform/VideoDrivers.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace fp::platform {
namespace {

// Drivers that draw nowhere a person looks (evdev is input only).
constexpr std::array<std::string_view, 3> kInvisible = {"offscreen", "dummy", "evdev"};

// libwayland finds its server through XDG_RUNTIME_DIR, unless WAYLAND_DISPLAY is a path.
bool waylandServerFindable() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (runtimeDir && *runtimeDir) || (display && *display == '/');
}

}  // namespace

std::vector<std::string> visibleVideoDrivers(const std::vector<std::string>& available,
                                             bool waylandReachable) {
    std::vector<std::string> visible;
    for (const std::string& name : available) {
        if (std::find(kInvisible.begin(), kInvisible.end(), name) != kInvisible.end()) continue;
        if (name == "wayland" && !waylandReachable) continue;
        visible.push_back(name);
    }
    return visible;
}

void useVisibleVideoDriversOnly() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment variable too
    if (asked && *asked) return;
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) available.emplace_back(SDL_GetVideoDriver(i));
    std::string list;
    for (const std::string& name : visibleVideoDrivers(available, waylandServerFindable()))
        list.append(list.empty() ? "" : ",").append(name);
    // An empty hint would let SDL try every driver again; "none" matches no driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, list.empty() ? "none" : list.c_str());
}

}  // namespace fp::platform
