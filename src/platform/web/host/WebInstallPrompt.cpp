#include "platform/web/host/WebInstallPrompt.hpp"

#include <emscripten.h>

namespace fp::platform::web {
namespace {

// clang-format off
// A kept prompt serves once; the browser fires a new event when it would offer one again.
EM_JS(int, fp_use_install_prompt, (), {
    const kept = window.facepaint && window.facepaint.installPrompt;
    if (!kept) return 0;
    window.facepaint.installPrompt = null;
    Promise.resolve(kept.prompt()).then(() => kept.userChoice).then((choice) => {
        console.log("facepaint: install prompt answered: " + (choice && choice.outcome));
    }).catch((e) => console.warn("facepaint: the install prompt failed: " + e));
    return 1;
});
// clang-format on

}  // namespace

host::ShortcutMade WebInstallPrompt::make(const std::string&, const std::string&,
                                          const runtime::Value::Bytes&) {
    if (fp_use_install_prompt()) return {};
    return {{}, "the browser offers no install prompt now: no shortcut made"};
}

}  // namespace fp::platform::web
