#pragma once
// Esc on the game's screens: closes the popup on top (the grown-ups' gate or the shortcut's
// question, with nothing done), else does what the house button does (back to the title);
// on the title it does nothing. The host's own cards are closed before the game hears the key.

namespace fp::runtime {
class Stage;
}

namespace fp::EscapeKey {

void listen(runtime::Stage& stage);

}  // namespace fp::EscapeKey
