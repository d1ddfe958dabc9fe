#include "app/GamePlay.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/modules/ad/IconAd.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/utils/GetFreeProperty.hpp"
#include "hostkit/api/AppWallAPI.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

namespace {

struct Panel {
    std::string_view name;
    std::string_view opens;
    bool badge;
};

constexpr std::array<Panel, 4> kPanels{{
    {.name = "Panle_mc1", .opens = Config::PLAYER_MASK_1, .badge = false},
    {.name = "Panle_mc2", .opens = Config::PLAYER_MASK_2, .badge = false},
    {.name = "Panle_mc3", .opens = Config::PLAYER_MASK_3, .badge = true},
    {.name = "Panle_mc4", .opens = Config::PLAYER_MASK_4, .badge = true},
}};

constexpr std::string_view kBadge = "getfree_mc";

}  // namespace

std::vector<runtime::RequiredMember> GamePlay::requiredMembers(const runtime::Value::Record&) {
    std::vector<runtime::RequiredMember> members;
    for (const auto& panel : kPanels) {
        members.push_back({std::string(panel.name), 1});
        if (panel.badge) members.push_back({std::string(panel.name) + "/" + std::string(kBadge)});
    }
    return members;
}

GamePlay::GamePlay() {
    AppWallAPI::hideLogo();
    addFrameScript(1, [this] {
        stop();
        GameLevel_1();
    });
    gotoAndStop(GAMESTATE);
}

void GamePlay::GameLevel_1() {
    if (std::exchange(wired_, true)) return;
    for (const auto& panel : kPanels) {
        auto ui = getChildByNameAs<runtime::DisplayObjectContainer>(panel.name);
        if (!ui || !panel.badge) continue;
        PropertyManager::addProperty(ui,
                                     std::make_shared<GetFreeProperty>(ui->getChildByName(kBadge)));
    }
    for (const auto& panel : kPanels) {
        auto ui = getChildByNameAs<runtime::InteractiveObject>(panel.name);
        if (!ui) continue;
        ui->addEventListener(runtime::MouseEvent::CLICK, this, &GamePlay::onPanelClick);
        ui->setButtonMode(true);
    }
    addPromotionControls();
}

// The promotion control of level selection (the icon ad) is added here, in the room the
// artwork leaves free on the grass below the panels.
void GamePlay::addPromotionControls() {
    auto icon = std::make_shared<IconAd>();
    icon->setName("iconad_mc");
    icon->setPosition(512, 710);
    addChild(icon);
}

void GamePlay::onPanelClick(runtime::MouseEvent& event) {
    auto* clicked = event.currentTargetAs<runtime::DisplayObject>();
    if (!clicked) return;
    for (const auto& panel : kPanels) {
        if (clicked->name() == panel.name) {
            Main::getInstance().loadScreen(panel.opens);
            return;
        }
    }
}

}  // namespace fp
