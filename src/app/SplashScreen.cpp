#include "app/SplashScreen.hpp"

#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/modules/ad/MiniGame.hpp"
#include "gamekit/modules/ad/ShortcutButton.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

namespace {

constexpr std::string_view kPlay = "playBtn";
constexpr std::string_view kHelp = "help_btn";

}  // namespace

SplashScreen::SplashScreen() {
    addFrameScript(1, &SplashScreen::setUp);
}

std::vector<runtime::RequiredMember> SplashScreen::requiredMembers(const runtime::Value::Record&) {
    return {{std::string(kPlay), 1}, {std::string(kHelp), 1}};
}

void SplashScreen::setUp() {
    if (std::exchange(wired_, true)) return;
    if (auto play = getChildByNameAs<runtime::InteractiveObject>(kPlay)) {
        play->addEventListener(runtime::MouseEvent::CLICK, this, &SplashScreen::onClick);
        LayoutUtils::adjustSize(*play);
        PropertyManager::addProperty(play, std::make_shared<ButtonProperty>());
        PropertyManager::addProperty(play, std::make_shared<BreatheProperty>());
        PropertyManager::addProperty(play, std::make_shared<ExcludeSnapshotProperty>());
    }
    if (auto help = getChildByName(kHelp)) {
        help->addEventListener(runtime::MouseEvent::CLICK, this, &SplashScreen::onClick);
    }
    addPromotionControls();
}

// The promotion controls of the title screen (the mini-game and shortcut buttons) are
// added here, in the room the artwork leaves free at the left and right edges.
void SplashScreen::addPromotionControls() {
    auto miniGame = std::make_shared<MiniGame>();
    miniGame->setName("minigame_btn");
    miniGame->setPosition(70, 460);
    addChild(miniGame);
    auto shortcut = std::make_shared<ShortcutButton>();
    shortcut->setName("shortcut_btn");
    shortcut->setPosition(950, 420);
    addChild(shortcut);
}

void SplashScreen::onClick(runtime::MouseEvent& event) {
    auto* clicked = event.currentTargetAs<runtime::DisplayObject>();
    if (!clicked) return;
    if (clicked->name() == kPlay) {
        Main::getInstance().loadScreen(Config::GAME_PLAY);
    } else if (clicked->name() == kHelp) {
        Main::getInstance().loadScreen(Config::HELP_SCREEN);
    }
}

}  // namespace fp
