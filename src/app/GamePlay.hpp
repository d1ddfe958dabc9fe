#pragma once
// The level selection screen: one panel `Panle_mc1`, `Panle_mc2`, ... per face of the artwork
// (FaceEntry), in the faces' order, each opening its level. Four stand in a row; more are
// laid out smaller in two rows, and past eight on pages turned by two arrows. A face whose
// entry asks for it carries an ad-unlock badge `getfree_mc`: the first press on such a panel
// asks the host for an ad and takes the badge away, and the same tap still opens the level.
// Every newly built screen shows the badges again, unless no-more-ads was set in this run.

#include <string>
#include <utility>
#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"
#include "stage/FaceEntry.hpp"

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
    void showPage(std::size_t page);
    void showPageArrows();
    std::size_t pageCount() const;
    void onPanelClick(runtime::MouseEvent& event);
    void onPageClick(runtime::MouseEvent& event);

    bool wired_ = false;
    std::vector<FaceEntry> faces_;
    std::vector<std::pair<std::string, std::string>> panels_;  // panel name, level screen
    std::size_t page_ = 0;
};

}  // namespace fp
