#pragma once
// The return control: asks the host for a scene-change ad and goes back to the title screen
// at once, without waiting for the ad. Wires itself when it first shows its frame 1; kept out
// of snapshots.

#include "runtime/MovieClip.hpp"

namespace fp {

class BtnReturn : public runtime::MovieClip {
public:
    BtnReturn();

    std::string_view className() const override { return "BtnReturn"; }

    // What a tap on it does; Esc does the same on a screen without one (but the title).
    static void goHome();

private:
    void setUp();
    void onClick();

    bool wired_ = false;
};

}  // namespace fp
