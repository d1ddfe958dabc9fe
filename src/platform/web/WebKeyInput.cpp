#include "platform/web/WebKeyInput.hpp"

#include <emscripten.h>

namespace {

fp::platform::web::WebKeyInput* listening = nullptr;

}  // namespace

// From the page: a runtime::Key by its number.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_key_event(int key) {
    using fp::runtime::Key;
    if (!listening || key < static_cast<int>(Key::Escape) || key > static_cast<int>(Key::Space))
        return;
    listening->received(static_cast<Key>(key));
}

namespace fp::platform::web {
namespace {

// clang-format off
// The numbers are runtime::Key's: Escape 0, Tab 1, BackTab 2, Left 3, Right 4, Up 5, Down 6,
// Enter 7, Space 8.
EM_JS(void, fp_listen_keys, (int on), {
    if (window.fpKeys) window.removeEventListener("keydown", window.fpKeys);
    window.fpKeys = null;
    if (!on) return;
    const keys = { Escape: [0, false], Tab: [1, true], ArrowLeft: [3, true], ArrowRight: [4, true],
                   ArrowUp: [5, true], ArrowDown: [6, true], Enter: [7, false], " ": [8, false] };
    window.fpKeys = (event) => {
        const known = keys[event.key];
        if (!known || event.altKey || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        if (event.repeat && !known[1]) return;
        _fp_key_event(known[0] === 1 && event.shiftKey ? 2 : known[0]);
    };
    window.addEventListener("keydown", window.fpKeys);
});
// clang-format on

}  // namespace

WebKeyInput::WebKeyInput(Deliver deliver) : deliver_(std::move(deliver)) {
    listening = this;
    fp_listen_keys(1);
}

WebKeyInput::~WebKeyInput() {
    fp_listen_keys(0);
    if (listening == this) listening = nullptr;
}

}  // namespace fp::platform::web
