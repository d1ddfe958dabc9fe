#pragma once
// Pointer input meets the host's overlays before the game: while an ad card or an alert is
// up, a press and everything up to its release go to the host (a press on the close button
// or an alert's button acts on it), and moves without a press are dropped. A press that went
// to the game keeps its moves and release, even when a card came up meanwhile (the tap that
// asked for the ad still ends on the game). The window and automation both send their input
// through here, and their keys through key(). UI thread only.

#include "runtime/KeyboardEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp::host {

class HostFramework;

class OverlayInput {
public:
    // True when the host took the event: the game must not get it. (x, y) in pixels of a
    // screen `width` x `height`, as the overlays are drawn.
    bool pointer(HostFramework& host, runtime::PointerAction action, double x, double y, int width,
                 int height);
    // True when the host took the key: while an alert is up, Esc answers it (no, or its one
    // button) and Enter or Space its first answer; while an ad card is up, Esc closes it if it
    // can be closed; either way no key reaches the game meanwhile.
    static bool key(HostFramework& host, runtime::Key key);

private:
    void press(HostFramework& host, double x, double y, int width, int height);

    enum class Owner { None, Game, Host };
    Owner gesture_ = Owner::None;  // who took the press now held
};

}  // namespace fp::host
