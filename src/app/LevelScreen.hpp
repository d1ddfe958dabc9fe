#pragma once
// The level screen of a face added as data (its level screen symbol's class): a frame for its
// painting stage `mcCheese`, as the four shipped faces' Player_Mask_1 ... Player_Mask_4.

#include "runtime/MovieClip.hpp"

namespace fp {

class LevelScreen : public runtime::MovieClip {
public:
    LevelScreen() {
        addFrameScript(1, [this] { stop(); });
    }

    std::string_view className() const override { return "LevelScreen"; }
};

}  // namespace fp
