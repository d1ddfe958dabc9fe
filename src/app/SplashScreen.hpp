#pragma once
// The title screen: the play button `playBtn` (pulsing, shrinking on press with a click sound,
// kept out of snapshots) leads to level selection, the help button `help_btn` to the help
// screen. Anywhere else a click does nothing.

#include "runtime/MovieClip.hpp"

namespace fp::runtime {
class MouseEvent;
}

namespace fp {

class SplashScreen : public runtime::MovieClip {
public:
    SplashScreen();

    std::string_view className() const override { return "SplashScreen"; }

private:
    // Wires the placed buttons once they exist: on the first arrival at frame 1.
    void setUp();
    void addPromotionControls();
    void onClick(runtime::MouseEvent& event);

    bool wired_ = false;
};

}  // namespace fp
