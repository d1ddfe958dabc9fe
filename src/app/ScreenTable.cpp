#include "app/Config.hpp"
#include "app/GamePlay.hpp"
#include "app/HelpScreen.hpp"
#include "app/Main.hpp"
#include "app/SplashScreen.hpp"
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

// A new screen built from its symbol by the registry, through whichever class registered
// itself under the symbol's class name.
Main::ScreenFactory symbolScreen(std::string_view name) {
    return [name] { return runtime::SymbolRegistry::instance().instantiate(name); };
}

}  // namespace

const Main::ScreenTable& Main::screenTable() {
    static const ScreenTable table = {
        {std::string(Config::SPLASH_SCREEN), screen<SplashScreen>(Config::SPLASH_SCREEN)},
        {std::string(Config::HELP_SCREEN), screen<HelpScreen>(Config::HELP_SCREEN)},
        {std::string(Config::GAME_PLAY), screen<GamePlay>(Config::GAME_PLAY)},
        {std::string(Config::PLAYER_MASK_1), symbolScreen(Config::PLAYER_MASK_1)},
        {std::string(Config::PLAYER_MASK_2), symbolScreen(Config::PLAYER_MASK_2)},
        {std::string(Config::PLAYER_MASK_3), symbolScreen(Config::PLAYER_MASK_3)},
        {std::string(Config::PLAYER_MASK_4), symbolScreen(Config::PLAYER_MASK_4)},
    };
    return table;
}

}  // namespace fp
