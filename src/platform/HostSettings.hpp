#pragma once
// What the host takes from the platform's services and the game's settings, the same on
// the desktop and in the browser: the store pages and whether ads are simulated (settings),
// links opened through the installed Browser, its lines into the GameLog.

#include "host/HostOptions.hpp"

namespace fp::platform {

// `simulateAds`: asked for on the command line (or the page's address); the setting
// "simulateAds" asks for it too.
void applyHostSettings(host::HostOptions& options, bool simulateAds);

}  // namespace fp::platform
