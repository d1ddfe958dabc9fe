#pragma once
// An interactive container with a vector drawing of its own, drawn below its children.

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Graphics.hpp"

namespace fp::runtime {

class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rect contentBounds() const override { return graphics_.bounds(); }
    std::string_view kindName() const override { return "Sprite"; }

private:
    Graphics graphics_{this};
};

}  // namespace fp::runtime
