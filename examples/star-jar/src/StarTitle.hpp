#pragma once
// The title: a breathing play button that leads to the jar.

#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"

namespace starjar {

class StarTitle : public fp::runtime::MovieClip {
public:
    StarTitle();
    std::string_view className() const override { return "StarTitle"; }
    static std::vector<fp::runtime::RequiredMember> requiredMembers(
        const fp::runtime::Value::Record&);

private:
    void setUp();
    void onPlay();
};

}  // namespace starjar
