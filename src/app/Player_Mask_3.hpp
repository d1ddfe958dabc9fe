#pragma once
// Level screen 3: the painting stage of face 3.

#include "app/Player_Mask_Screen.hpp"

namespace fp {

class Player_Mask_3 : public Player_Mask_Screen<Player_Mask_3> {
public:
    static inline int GAMESTATE = 1;

    std::string_view className() const override { return "Player_Mask_3"; }
};

}  // namespace fp
