#pragma once
// The level selection screen: four face panels `Panle_mc1` ... `Panle_mc4`, each opening its
// level. Panels 3 and 4 carry an ad-unlock badge `getfree_mc`: the first press on such a panel
// asks the host for an ad and takes the badge away, and the same tap still opens the level.
// Every newly built screen shows both badges again, unless no-more-ads was set in this run.

#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"

namespace fp::runtime {
class MouseEvent;
}

namespace fp {

class GamePlay : public runtime::MovieClip {
public:
    // The frame a newly built screen shows; nothing changes it.
    static inline int GAMESTATE = 1;

    GamePlay();

    std::string_view className() const override { return "GamePlay"; }
    // The members its scripts reach, for the artwork loader's check.
    static std::vector<runtime::RequiredMember> requiredMembers(const runtime::Value::Record&);

private:
    void GameLevel_1();
    void addPromotionControls();
    void onPanelClick(runtime::MouseEvent& event);

    bool wired_ = false;
};

}  // namespace fp
