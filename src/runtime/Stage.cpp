#include "runtime/Stage.hpp"

#include <cmath>

#include "runtime/MouseEvent.hpp"

namespace fp::runtime {

namespace {
bool sane(double v) {
    return std::isfinite(v) && v >= 1;
}

bool invertible(const Matrix& m) {
    return m.a * m.d - m.b * m.c != 0;
}

bool shownOnStage(const DisplayObject& o) {
    for (const DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible()) return false;
    return true;
}
}  // namespace

Stage::Stage(double designWidth, double designHeight)
    : designWidth_(sane(designWidth) ? designWidth : kDesignWidth),
      designHeight_(sane(designHeight) ? designHeight : kDesignHeight),
      screenWidth_(designWidth_),
      screenHeight_(designHeight_) {}

void Stage::setScreenSize(double width, double height) {
    if (!sane(width) || !sane(height)) return;
    screenWidth_ = width;
    screenHeight_ = height;
    markChanged();
}

bool Stage::contentHit(const DisplayObject& object, Point local) const {
    if (contentHit_) return contentHit_(object, local);
    return object.contentBounds().contains(local);
}

// Whether anything visible in `o`'s subtree is under the point.
bool Stage::anyHit(DisplayObject& o, Point inParent) {
    if (!o.visible() || !invertible(o.transform())) return false;
    Point local = o.transform().inverted().apply(inParent);
    if (auto* c = o.asContainer()) {
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) {
            if (anyHit(**it, local)) return true;
        }
    }
    return contentHit(o, local);
}

// The target within `o`'s subtree, or none. `owner` is the nearest interactive object
// above `o`; drawing of a non-interactive object belongs to it.
InteractiveObject* Stage::find(DisplayObject& o, Point inParent, InteractiveObject* owner) {
    if (!o.visible() || !invertible(o.transform())) return nullptr;
    Point local = o.transform().inverted().apply(inParent);
    InteractiveObject* io = o.asInteractive();
    if (auto* c = o.asContainer()) {
        if (!c->mouseChildren()) {
            DisplayObject* area = c->hitArea();
            bool hit = area ? anyHit(*area, local) : anyHit(o, inParent);
            return (c->mouseEnabled() && hit) ? c : nullptr;
        }
        for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) {
            if (auto* hit = find(**it, local, c)) return hit;
        }
    }
    if (!contentHit(o, local)) return nullptr;
    InteractiveObject* who = io ? io : owner;
    return (who && who->mouseEnabled()) ? who : nullptr;
}

std::shared_ptr<InteractiveObject> Stage::hitTarget(Point stagePoint) {
    InteractiveObject* hit = nullptr;
    for (auto it = children().rbegin(); it != children().rend() && !hit; ++it) {
        hit = find(**it, stagePoint, this);
    }
    if (hit == this) hit = nullptr;
    if (hit) {
        if (auto shared = hit->sharedAs<InteractiveObject>()) return shared;
    }
    return sharedAs<InteractiveObject>();
}

bool Stage::handCursor() {
    auto over = hovered_.lock();
    for (DisplayObject* o = over.get(); o; o = o->parent()) {
        auto* io = o->asInteractive();
        if (io && io->buttonMode() && io->mouseEnabled()) return true;
    }
    return false;
}

// The object both the press and the release went to, or the one pressed when the release
// lies where it stood at the press (a button that shrinks under the finger still takes a tap
// on its edge); else their nearest common container, when it listens for clicks (a press on
// a badge that hid itself, released on its panel, still clicks the panel). The stage itself
// never takes such a click.
std::shared_ptr<InteractiveObject> Stage::clickTarget(
    const std::shared_ptr<InteractiveObject>& pressed,
    const std::shared_ptr<InteractiveObject>& released) {
    if (!pressed || !released || pressed->stage() != this || released->stage() != this)
        return nullptr;
    if (pressed == released) return released;
    if (pressed.get() != this && shownOnStage(*pressed) && pressed->mouseEnabled() &&
        pressedBounds_.contains(pointer_))
        return pressed;
    DisplayObjectContainer* first = pressed->asContainer();
    for (auto* common = first ? first : pressed->parent(); common && common != this;
         common = common->parent()) {
        if (!common->contains(released.get())) continue;
        if (!common->mouseEnabled() || !common->hasEventListener(MouseEvent::CLICK)) return nullptr;
        return common->sharedAs<InteractiveObject>();
    }
    return nullptr;
}

void Stage::send(std::string_view type, const std::shared_ptr<InteractiveObject>& to) {
    if (!to) return;
    Point local = to->globalToLocal(pointer_);
    MouseEvent e(type, pointer_.x, pointer_.y, local.x, local.y, down_);
    to->dispatchEvent(e);
}

void Stage::pointer(PointerAction action, double screenX, double screenY) {
    Point p = screenToStage(Point{screenX, screenY});
    pointerAtStage(action, p.x, p.y);
}

void Stage::setTapToHold(bool on) {
    tapToHold_ = on;
    if (!on) endHold();
}

void Stage::holdPress() {
    if (tapToHold_ && hold_ == Hold::None) hold_ = Hold::Asked;
}

void Stage::endHold() {
    if (hold_ == Hold::Held || hold_ == Hold::PuttingDown) down_ = false;
    hold_ = Hold::None;
}

void Stage::pointerAtStage(PointerAction action, double stageX, double stageY) {
    if (!std::isfinite(stageX) || !std::isfinite(stageY)) return;
    auto self = sharedAs<Stage>();  // a handler may drop the last other reference
    // Held: the press of the tap that puts it down is not heard, and a press asked to be
    // held keeps its release from being heard.
    if (action == PointerAction::Down && hold_ == Hold::Asked) hold_ = Hold::None;  // stale
    if (action == PointerAction::Down && hold_ == Hold::Held) {
        hold_ = Hold::PuttingDown;
        action = PointerAction::Move;
    } else if (action == PointerAction::Up && hold_ == Hold::Asked && down_) {
        hold_ = Hold::Held;
        pressed_.reset();
        action = PointerAction::Move;
    } else if (action == PointerAction::Up && hold_ == Hold::PuttingDown) {
        hold_ = Hold::None;
        pressed_.reset();  // putting down presses nothing under it
    }
    pointer_ = Point{stageX, stageY};
    if (action == PointerAction::Down) down_ = true;
    if (action == PointerAction::Up) down_ = false;
    auto target = hitTarget(pointer_);
    auto before = hovered_.lock();
    if (before != target) {
        hovered_ = target;
        if (before && before->stage() == this) send(MouseEvent::MOUSE_OUT, before);
        send(MouseEvent::MOUSE_OVER, target);
    }
    switch (action) {
        case PointerAction::Down:
            pressed_ = target;
            pressedBounds_ = target->getBounds(nullptr);
            send(MouseEvent::MOUSE_DOWN, target);
            break;
        case PointerAction::Move:
            send(MouseEvent::MOUSE_MOVE, target);
            break;
        case PointerAction::Up: {
            auto pressed = pressed_.lock();
            pressed_.reset();
            send(MouseEvent::MOUSE_UP, target);
            send(MouseEvent::CLICK, clickTarget(pressed, target));
            // What the click picked up is held from here on.
            if (hold_ == Hold::Asked) {
                hold_ = Hold::Held;
                down_ = true;
            }
            break;
        }
    }
}

}  // namespace fp::runtime
