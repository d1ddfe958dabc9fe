#pragma once
// A pointer event. Positions are in stage units; local ones are in the target's space.
// Press, release, click, move and over/out bubble.

#include "runtime/Event.hpp"

namespace fp::runtime {

class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";
    static constexpr std::string_view MOUSE_OVER = "mouseOver";
    static constexpr std::string_view MOUSE_OUT = "mouseOut";

    MouseEvent(std::string_view type, double stageX, double stageY, double localX = 0,
               double localY = 0, bool buttonDown = false)
        : Event(type, true),
          stageX(stageX),
          stageY(stageY),
          localX(localX),
          localY(localY),
          buttonDown(buttonDown) {}

    double stageX, stageY;
    double localX, localY;
    bool buttonDown;

    std::shared_ptr<Event> clone() const override { return std::make_shared<MouseEvent>(*this); }
};

}  // namespace fp::runtime
