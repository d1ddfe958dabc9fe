#pragma once
// The game's fixed names: the screen names that Main::loadScreen understands (each equals its
// screen's class name) and a few constants kept for the artwork's sake. Nothing here changes
// at run time.

#include <string_view>

namespace fp {

class Config {
public:
    Config() = delete;

    static constexpr std::string_view SPLASH_SCREEN = "SplashScreen";
    static constexpr std::string_view HELP_SCREEN = "HelpScreen";
    static constexpr std::string_view BGMUSIC1 = "BgMusic";
    static constexpr std::string_view LEVEL_SCREEN = "LevelSelection";
    static constexpr std::string_view GAME_PLAY = "GamePlay";
    static constexpr std::string_view GAME_WIN = "WinPageLast";
    static constexpr std::string_view PLAYER_MASK_1 = "Player_Mask_1";
    static constexpr std::string_view PLAYER_MASK_2 = "Player_Mask_2";
    static constexpr std::string_view PLAYER_MASK_3 = "Player_Mask_3";
    static constexpr std::string_view PLAYER_MASK_4 = "Player_Mask_4";

    static constexpr int GAMESTATE1 = 1;
    static constexpr int GAMESTATE2 = 2;
    static constexpr int GAMESTATE3 = 3;
    static constexpr int GAMESTATE4 = 4;
    static constexpr int GAMESTATE5 = 5;
    static constexpr int GAMESTATE6 = 6;
    static constexpr int GAMESTATE7 = 7;
    static constexpr int GAMESTATE8 = 8;
};

}  // namespace fp
