#pragma once
// Links out through window.open, in a new tab without a way back to the game's page. The
// grown-ups' gate is asked by the kit before it gets here.

#include "platform/api/Browser.hpp"

namespace fp::platform::web {

class WebBrowser final : public Browser {
public:
    // http and https only; false when refused.
    bool open(const std::string& url, const std::string& target) override;
};

}  // namespace fp::platform::web
