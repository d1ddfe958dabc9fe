#pragma once
// The jar: every tap on it catches one more star, kept for the next run and told to the host.

#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"

namespace starjar {

class JarScreen : public fp::runtime::MovieClip {
public:
    // More stars than this are kept but not drawn: the jar is full.
    static constexpr int kStarsShown = 12;

    JarScreen();
    std::string_view className() const override { return "JarScreen"; }
    static std::vector<fp::runtime::RequiredMember> requiredMembers(
        const fp::runtime::Value::Record&);

private:
    void setUp();
    void onJar();
    void addStar(int number);

    int stars_ = 0;
};

}  // namespace starjar
