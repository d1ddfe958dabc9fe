#pragma once
// Level screen 1: the painting stage of face 1.

#include "app/Player_Mask_Screen.hpp"

namespace fp {

class Player_Mask_1 : public Player_Mask_Screen<Player_Mask_1> {
public:
    static inline int GAMESTATE = 1;

    std::string_view className() const override { return "Player_Mask_1"; }
};

}  // namespace fp
