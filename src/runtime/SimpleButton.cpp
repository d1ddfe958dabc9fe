#include "runtime/SimpleButton.hpp"

#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp::runtime {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {
    setMouseChildren(false);
    setButtonMode(true);
    addEventListener(MouseEvent::MOUSE_OVER, this, &SimpleButton::onOver);
    addEventListener(MouseEvent::MOUSE_OUT, this, &SimpleButton::onOut);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &SimpleButton::onDown);
    addEventListener(MouseEvent::MOUSE_UP, this, &SimpleButton::onUp);
    show(Look::Up);
}

const std::shared_ptr<DisplayObject>& SimpleButton::lookFor(Look look) const {
    switch (look) {
        case Look::Over:
            return over_ ? over_ : up_;
        case Look::Down:
            return down_ ? down_ : (over_ ? over_ : up_);
        case Look::Up:
            break;
    }
    return up_;
}

void SimpleButton::show(Look look) {
    shown_ = look;
    const auto& wanted = lookFor(look);
    if (numChildren() == 1 && getChildAt(0) == wanted) return;
    removeChildren();
    if (wanted) addChild(wanted);
}

void SimpleButton::setUpLook(std::shared_ptr<DisplayObject> look) {
    up_ = std::move(look);
    show(shown_);
}

void SimpleButton::setOverLook(std::shared_ptr<DisplayObject> look) {
    over_ = std::move(look);
    show(shown_);
}

void SimpleButton::setDownLook(std::shared_ptr<DisplayObject> look) {
    down_ = std::move(look);
    show(shown_);
}

void SimpleButton::onOver(Event& e) {
    if (e.target() != this) return;
    pointerOver_ = true;
    Stage* s = stage();
    if (!s || !s->pointerDown()) pressed_ = false;
    show(pressed_ ? Look::Down : Look::Over);
}

void SimpleButton::onOut(Event& e) {
    if (e.target() != this) return;
    pointerOver_ = false;
    show(Look::Up);
}

void SimpleButton::onDown(Event& e) {
    if (e.target() != this) return;
    pressed_ = true;
    if (Stage* s = stage()) {
        // A release anywhere ends the press.
        auto shared = s->sharedAs<DisplayObject>();
        if (shared) {
            shared->addEventListener(MouseEvent::MOUSE_UP, this, &SimpleButton::onStageUp);
            watchedStage_ = shared;
        }
    }
    show(Look::Down);
}

void SimpleButton::onUp(Event& e) {
    if (e.target() != this) return;
    pressed_ = false;
    show(pointerOver_ ? Look::Over : Look::Up);
}

void SimpleButton::onStageUp(Event&) {
    if (auto s = watchedStage_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &SimpleButton::onStageUp);
    }
    watchedStage_.reset();
    pressed_ = false;
    show(pointerOver_ ? Look::Over : Look::Up);
}

}  // namespace fp::runtime
