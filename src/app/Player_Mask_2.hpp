#pragma once
// Level screen 2: the painting stage of face 2.

#include "app/Player_Mask_Screen.hpp"

namespace fp {

class Player_Mask_2 : public Player_Mask_Screen<Player_Mask_2> {
public:
    static inline int GAMESTATE = 1;

    std::string_view className() const override { return "Player_Mask_2"; }
};

}  // namespace fp
