#pragma once
// What the four level screens share: a frame for one painting stage `mcCheese`, which runs
// the level by itself. A level screen stops on its frame 1 and never leaves it; each class
// keeps its own GAMESTATE, the frame a new screen of it shows.

#include "runtime/MovieClip.hpp"

namespace fp {

template <class Screen>
class Player_Mask_Screen : public runtime::MovieClip {
public:
    Player_Mask_Screen() {
        addFrameScript(1, [this] { stop(); });
        gotoAndStop(Screen::GAMESTATE);
    }
};

}  // namespace fp
