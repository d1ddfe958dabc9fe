#pragma once
// The help screen: how to play, in pictures, and one button `help_btn` that leads on to level
// selection (never back to the title).

#include "runtime/MovieClip.hpp"

namespace fp {

class HelpScreen : public runtime::MovieClip {
public:
    HelpScreen();

    std::string_view className() const override { return "HelpScreen"; }

private:
    void setUp();
    void onClick();

    bool wired_ = false;
};

}  // namespace fp
