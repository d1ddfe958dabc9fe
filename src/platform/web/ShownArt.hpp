#pragma once
// Whether every SVG drawing the display list shows from `root` down is decoded on the page,
// with each button's hit look, which decides where a tap lands. Each one that is not is
// asked for before the drawings the page decodes meanwhile, so a screen that waits for its
// art waits for its own first. UI thread only.

#include "runtime/DisplayObject.hpp"

namespace fp::platform::web {

bool shownArtDecoded(runtime::DisplayObject& root);

}  // namespace fp::platform::web
