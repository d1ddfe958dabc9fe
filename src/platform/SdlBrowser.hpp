#pragma once
// Opens web addresses with SDL_OpenURL (the system's handler, never a shell).

#include "platform/api/Browser.hpp"

namespace fp::platform {

class SdlBrowser final : public Browser {
public:
    bool open(const std::string& url, const std::string& target) override;
};

}  // namespace fp::platform
