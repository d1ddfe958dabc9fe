#pragma once
// Which addresses the browser may be asked to open.

#include <string_view>

namespace fp::platform {

// True for an http or https address (scheme in any case) with something after "//" and no
// spaces or control characters.
bool isWebAddress(std::string_view url);

}  // namespace fp::platform
