#pragma once
// A vector drawing on the display list, not interactive: a hit on it counts for its
// parent.

#include "runtime/DisplayObject.hpp"
#include "runtime/Graphics.hpp"

namespace fp::runtime {

class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rect contentBounds() const override { return graphics_.bounds(); }
    std::string_view kindName() const override { return "Shape"; }

private:
    Graphics graphics_{this};
};

}  // namespace fp::runtime
