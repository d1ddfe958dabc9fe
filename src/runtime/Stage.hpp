#pragma once
// The root of the display: a canvas of fixed design size in stage units (1024 by 768
// unless told otherwise), stretched over the screen x and y apart.
//
// Pointer input enters in screen pixels (or in stage units, for automation) and goes to
// the topmost visible, enabled interactive object whose drawn content is under the point;
// drawing that belongs to no enabled object lets the pointer through. Press, release and
// move that hit nothing go to the stage itself, so stage listeners hear every one. A click
// follows a release on the same object the press went to, or else goes to the nearest
// container of both (never the stage) when that one listens for clicks. Over/out are sent when the
// object under the pointer changes. Whether content is "under the point" is decided by the
// content hit test: the object's drawn bounds unless a hook (installed by the renderer)
// looks at the pixels. UI thread only.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/DisplayObjectContainer.hpp"

namespace fp::runtime {

enum class PointerAction { Down, Move, Up };

class Stage : public DisplayObjectContainer {
public:
    static constexpr double kDesignWidth = 1024;
    static constexpr double kDesignHeight = 768;

    explicit Stage(double designWidth = kDesignWidth, double designHeight = kDesignHeight);

    double designWidth() const { return designWidth_; }
    double designHeight() const { return designHeight_; }

    // The screen the stage is stretched over, in pixels (sizes below 1 are ignored).
    void setScreenSize(double width, double height);
    double screenWidth() const { return screenWidth_; }
    double screenHeight() const { return screenHeight_; }
    double stretchX() const { return screenWidth_ / designWidth_; }
    double stretchY() const { return screenHeight_ / designHeight_; }
    // Stage units into screen pixels.
    Matrix stretchMatrix() const { return {stretchX(), 0, 0, stretchY(), 0, 0}; }
    Point screenToStage(Point screen) const {
        return {screen.x / stretchX(), screen.y / stretchY()};
    }
    Point stageToScreen(Point stage) const { return {stage.x * stretchX(), stage.y * stretchY()}; }

    // Pointer input in screen pixels, and in stage units.
    void pointer(PointerAction action, double screenX, double screenY);
    void pointerAtStage(PointerAction action, double stageX, double stageY);
    // The last pointer position, in stage units.
    Point pointerPosition() const { return pointer_; }
    bool pointerDown() const { return down_; }

    // Tap to hold, for a child who cannot hold a drag: what a press picks up (the game says
    // so with holdPress) stays held after the release, moves going on as a drag, until the
    // next tap puts it down: that tap's press is not heard and its release is the drag's.
    void setTapToHold(bool on);
    bool tapToHold() const { return tapToHold_; }
    // Called while a press or its click is handled: what it picked up is to be held. Does
    // nothing unless tap to hold is on.
    void holdPress();
    // The held thing is gone (the game moved on): the next tap is an ordinary one again.
    void endHold();
    bool holding() const { return hold_ == Hold::Held || hold_ == Hold::PuttingDown; }

    // The object a pointer event at this stage point would go to (the stage when nothing).
    std::shared_ptr<InteractiveObject> hitTarget(Point stagePoint);
    // Whether the pointer, where it last was, is over something in button mode.
    bool handCursor();

    // Whether `object`'s own drawing covers `local` (a point in its space).
    using ContentHitTest = std::function<bool(const DisplayObject& object, Point local)>;
    // None restores the default: the object's drawn bounds.
    void setContentHitTest(ContentHitTest test) { contentHit_ = std::move(test); }
    bool contentHit(const DisplayObject& object, Point local) const;

    Stage* asStage() override { return this; }
    std::string_view kindName() const override { return "Stage"; }

private:
    InteractiveObject* find(DisplayObject& o, Point inParent, InteractiveObject* owner);
    bool anyHit(DisplayObject& o, Point inParent);
    std::shared_ptr<InteractiveObject> clickTarget(
        const std::shared_ptr<InteractiveObject>& pressed,
        const std::shared_ptr<InteractiveObject>& released);
    void send(std::string_view type, const std::shared_ptr<InteractiveObject>& to);

    double designWidth_, designHeight_;
    double screenWidth_, screenHeight_;
    ContentHitTest contentHit_;
    Point pointer_;
    bool down_ = false;
    bool tapToHold_ = false;
    // Asked: holdPress was called during the current press or its release.
    enum class Hold { None, Asked, Held, PuttingDown };
    Hold hold_ = Hold::None;
    std::weak_ptr<InteractiveObject> pressed_;
    Rect pressedBounds_;  // stage units, as the pressed object stood when pressed
    std::weak_ptr<InteractiveObject> hovered_;
};

}  // namespace fp::runtime
