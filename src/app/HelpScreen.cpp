#include "app/HelpScreen.hpp"

#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/utils/ArtLabel.hpp"
#include "platform/api/Translations.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

namespace {

constexpr std::string_view kHelp = "help_btn";

// The title and the three steps' words, under the steps' pictures.
constexpr ArtLabel kLabels[] = {
    {.english = platform::translatable("How to play"),
     .box = {200, 30, 624, 92},
     .size = 64,
     .rgb = 0xFFFFFF,
     .outline = 0x2B2D42},
    {.english = platform::translatable("Join the dots"), .box = {77, 478, 236, 60}, .size = 34},
    {.english = platform::translatable("Pick a brush"), .box = {393, 478, 236, 60}, .size = 34},
    {.english = platform::translatable("Rub the face"), .box = {709, 478, 236, 60}, .size = 34},
};

}  // namespace

HelpScreen::HelpScreen() {
    addFrameScript(1, &HelpScreen::setUp);
}

std::vector<runtime::RequiredMember> HelpScreen::requiredMembers(const runtime::Value::Record&) {
    return {{std::string(kHelp), 1}};
}

void HelpScreen::setUp() {
    if (std::exchange(wired_, true)) return;
    addArtLabels(*this, kLabels);
    if (auto help = getChildByName(kHelp)) {
        help->addEventListener(runtime::MouseEvent::CLICK, this, &HelpScreen::onClick);
    }
}

void HelpScreen::onClick() {
    Main::getInstance().loadScreen(Config::GAME_PLAY);
}

}  // namespace fp
