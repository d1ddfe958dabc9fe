#include "runtime/Timeline.hpp"

#include "runtime/DisplayObject.hpp"

namespace fp::runtime {

void Placement::applyTo(DisplayObject& object) const {
    object.setName(name);
    object.setPosition(x, y);
    object.setScaleX(scaleX);
    object.setScaleY(scaleY);
    object.setRotation(rotation);
    object.setAlpha(alpha);
    object.setVisible(visible);
}

}  // namespace fp::runtime
