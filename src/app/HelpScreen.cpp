#include "app/HelpScreen.hpp"

#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

namespace {

constexpr std::string_view kHelp = "help_btn";

}  // namespace

HelpScreen::HelpScreen() {
    addFrameScript(1, &HelpScreen::setUp);
}

std::vector<runtime::RequiredMember> HelpScreen::requiredMembers(const runtime::Value::Record&) {
    return {{std::string(kHelp), 1}};
}

void HelpScreen::setUp() {
    if (std::exchange(wired_, true)) return;
    if (auto help = getChildByName(kHelp)) {
        help->addEventListener(runtime::MouseEvent::CLICK, this, &HelpScreen::onClick);
    }
}

void HelpScreen::onClick() {
    Main::getInstance().loadScreen(Config::GAME_PLAY);
}

}  // namespace fp
