#include "platform/SdlBrowser.hpp"

#include <SDL.h>

#include "platform/WebAddress.hpp"

namespace fp::platform {

bool SdlBrowser::open(const std::string& url, const std::string&) {
    if (!isWebAddress(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace fp::platform
