#pragma once
// A display object that can be the target of pointer events (press, release, click, move,
// over, out; see MouseEvent). A disabled one is never a target: the pointer goes through
// its own drawing to what lies beneath (its children may still be targets).
// Button mode asks for the hand cursor while the pointer is over it.

#include "runtime/DisplayObject.hpp"

namespace fp::runtime {

class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    InteractiveObject* asInteractive() override { return this; }
    std::string_view kindName() const override { return "InteractiveObject"; }

private:
    bool mouseEnabled_ = true;
    bool buttonMode_ = false;
};

}  // namespace fp::runtime
