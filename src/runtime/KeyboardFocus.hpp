#pragma once
// The keyboard's way round a screen: Tab and the arrow keys move a focus ring among the
// controls shown, Enter and Space press the one in the ring. A control is a shown, enabled
// object that listens for clicks and does not lie over the whole stage (a dim layer is not
// one); only the topmost child of the stage that holds any counts, so a popup keeps the
// keys to itself. The controls go in reading order, rows top to bottom, each left to right:
// Tab, Right and Down go on, Back-Tab, Left and Up go back, each wrapping round. The ring is
// an outline drawn on top of the stage (`focusRing`) that lets the pointer through; it
// follows its control each frame and goes when its control does. UI thread only.

#include <memory>
#include <vector>

#include "runtime/InteractiveObject.hpp"
#include "runtime/KeyboardEvent.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::runtime {

class KeyboardFocus : public Trackable {
public:
    static constexpr std::string_view RING_NAME = "focusRing";
    static constexpr double kRingWidth = 8;   // stage units
    static constexpr double kRingMargin = 8;  // around the control's bounds
    static constexpr unsigned kRingColour = 0xFFB000;

    explicit KeyboardFocus(std::shared_ptr<Stage> stage);
    ~KeyboardFocus() override;
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // True when the key moved the ring or pressed a control.
    bool key(Key key);

    // The controls the keys move among now, in order.
    std::vector<std::shared_ptr<InteractiveObject>> controls() const;
    std::shared_ptr<InteractiveObject> focused() const { return focused_.lock(); }
    const std::shared_ptr<Sprite>& ring() const { return ring_; }

private:
    void move(int step);
    void press(InteractiveObject& control);
    void follow();
    void followEachFrame(bool on);
    void drawRing(const Rect& around);

    std::weak_ptr<Stage> stage_;
    std::shared_ptr<Sprite> ring_;
    std::weak_ptr<InteractiveObject> focused_;
    Rect drawnAround_;
    bool following_ = false;
};

}  // namespace fp::runtime
