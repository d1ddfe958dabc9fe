#pragma once
// The kit's home-screen shortcut in the browser: the browser's own install prompt for the
// game (the beforeinstallprompt event the page kept, start.js), used once the game asks,
// which it does only after the grown-ups' gate, inside the tap that answered it. The link and
// icon asked for have no place in it: what is installed is the game, with its manifest's
// name and icons. Where the browser offers no prompt (or it was used), nothing is made, as
// on a device without shortcuts.

#include "host/ShortcutMaker.hpp"

namespace fp::platform::web {

class WebInstallPrompt final : public host::ShortcutMaker {
public:
    host::ShortcutMade make(const std::string& name, const std::string& url,
                            const runtime::Value::Bytes& icon) override;
};

}  // namespace fp::platform::web
