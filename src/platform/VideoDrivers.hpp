#pragma once
// Which SDL video drivers a played game may open its window with. SDL falls back to its
// offscreen driver when no display answers, which would leave a child's game running where
// nobody can see it; a played game takes only drivers that show a window, unless
// SDL_VIDEODRIVER names one (CI and tests ask for the offscreen driver that way).

#include <string>
#include <vector>

namespace fp::platform {

// Of `available` (SDL's driver names, in its order of preference), those a played game may
// try: no invisible drivers, and no Wayland when no Wayland server can be reached (its
// client library would only print an error). `waylandReachable`: a server could be found.
std::vector<std::string> visibleVideoDrivers(const std::vector<std::string>& available,
                                             bool waylandReachable);

// Keeps SDL to the visible drivers, unless SDL_VIDEODRIVER already names drivers. Call before
// the video subsystem starts.
void useVisibleVideoDriversOnly();

}  // namespace fp::platform
