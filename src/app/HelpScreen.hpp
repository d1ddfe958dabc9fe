#pragma once
// The help screen: how to play, in pictures, and one button `help_btn` that leads on to level
// selection (never back to the title).

#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"

namespace fp {

class HelpScreen : public runtime::MovieClip {
public:
    HelpScreen();

    std::string_view className() const override { return "HelpScreen"; }
    // The members its scripts reach, for the artwork loader's check.
    static std::vector<runtime::RequiredMember> requiredMembers(const runtime::Value::Record&);

private:
    void setUp();
    void onClick();

    bool wired_ = false;
};

}  // namespace fp
