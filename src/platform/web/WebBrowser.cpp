#include "platform/web/WebBrowser.hpp"

#include <emscripten.h>

#include "platform/WebAddress.hpp"

namespace fp::platform::web {
namespace {

// clang-format off
// With noopener the browser hands back no window even when it opened one, so a blocked
// pop-up cannot be told apart: the address counts as handed on.
EM_JS(void, fp_open_window, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

}  // namespace

bool WebBrowser::open(const std::string& url, const std::string&) {
    if (!isWebAddress(url)) return false;
    fp_open_window(url.c_str());
    return true;
}

}  // namespace fp::platform::web
