#pragma once
// The picture docks and task switchers show for the game's window: the application icon of
// the assets (the one installed for the menu entry), drawn square.

#include <filesystem>

#include "render/Image.hpp"

namespace fp::platform {

// The drawing of `assets`' application icon at `size` x `size` pixels; empty when the assets
// have none or it cannot be drawn (the window then keeps the desktop's generic icon).
render::Image drawWindowIcon(const std::filesystem::path& assets, int size);

}  // namespace fp::platform
