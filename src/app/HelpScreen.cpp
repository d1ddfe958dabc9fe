#include "app/HelpScreen.hpp"

#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

HelpScreen::HelpScreen() {
    addFrameScript(1, &HelpScreen::setUp);
}

void HelpScreen::setUp() {
    if (std::exchange(wired_, true)) return;
    if (auto help = getChildByName("help_btn")) {
        help->addEventListener(runtime::MouseEvent::CLICK, this, &HelpScreen::onClick);
    }
}

void HelpScreen::onClick() {
    Main::getInstance().loadScreen(Config::GAME_PLAY);
}

}  // namespace fp
