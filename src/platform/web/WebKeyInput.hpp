#pragma once
// The keyboard in the page, as the desktop's window takes it: Tab and Shift-Tab, the arrows,
// Enter and Space, Esc. Keys held down repeat only where they move the focus ring (Tab, the
// arrows). Tab never moves the browser's own focus off the game. One at a time.

#include <functional>

#include "runtime/KeyboardEvent.hpp"

namespace fp::platform::web {

class WebKeyInput {
public:
    using Deliver = std::function<void(runtime::Key key)>;

    // Listens on the page's window from now on.
    explicit WebKeyInput(Deliver deliver);
    ~WebKeyInput();
    WebKeyInput(const WebKeyInput&) = delete;
    WebKeyInput& operator=(const WebKeyInput&) = delete;

    // From the page's listener.
    void received(runtime::Key key) { deliver_(key); }

private:
    Deliver deliver_;
};

}  // namespace fp::platform::web
