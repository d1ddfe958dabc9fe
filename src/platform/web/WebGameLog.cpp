#include "platform/web/WebGameLog.hpp"

#include <emscripten.h>

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_console_log, (const char* text), { console.log(UTF8ToString(text)); });
// clang-format on

}  // namespace

void WebGameLog::write(const std::string& text) {
    fp_console_log(text.c_str());
}

}  // namespace fp::platform::web
