#include "app/Config.hpp"
#include "app/GamePlay.hpp"
#include "app/HelpScreen.hpp"
#include "app/Main.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp {

namespace {

// A new screen of class T with its symbol's timeline (the symbol shares the screen's name);
// none when the artwork has no such symbol.
template <class T>
Main::ScreenFactory screen(std::string_view name) {
    return [name]() -> std::shared_ptr<runtime::DisplayObject> {
        auto timeline = runtime::SymbolRegistry::instance().timeline(name);
        if (!timeline) return nullptr;
        return runtime::MovieClip::create<T>(timeline);
    };
}

}  // namespace

const Main::ScreenTable& Main::screenTable() {
    static const ScreenTable table = {
        {std::string(Config::HELP_SCREEN), screen<HelpScreen>(Config::HELP_SCREEN)},
        {std::string(Config::GAME_PLAY), screen<GamePlay>(Config::GAME_PLAY)},
    };
    return table;
}

}  // namespace fp
