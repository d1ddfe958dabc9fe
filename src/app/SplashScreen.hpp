#pragma once
// The title screen: the play button `playBtn` (pulsing, shrinking on press with a click sound,
// kept out of snapshots) leads to level selection, the help button `help_btn` to the help
// screen. Anywhere else a click does nothing.

#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"

namespace fp::runtime {
class MouseEvent;
}

namespace fp {

class SplashScreen : public runtime::MovieClip {
public:
    SplashScreen();

    std::string_view className() const override { return "SplashScreen"; }
    // The members its scripts reach, for the artwork loader's check.
    static std::vector<runtime::RequiredMember> requiredMembers(const runtime::Value::Record&);

private:
    // Wires the placed buttons once they exist: on the first arrival at frame 1.
    void setUp();
    void addPromotionControls();
    void onClick(runtime::MouseEvent& event);

    bool wired_ = false;
};

}  // namespace fp
