#pragma once
// A drawn button: shows its up look, its over look while the pointer is over it, and its
// down look while it is pressed with the pointer over it. The hit look is never drawn;
// it decides where the button can be hit (the up look when there is none). Its looks are
// never pointer targets themselves: the button is. UI thread only.

#include <memory>

#include "runtime/DisplayObjectContainer.hpp"

namespace fp::runtime {

class SimpleButton : public DisplayObjectContainer {
public:
    enum class Look { Up, Over, Down };

    SimpleButton(std::shared_ptr<DisplayObject> up = nullptr,
                 std::shared_ptr<DisplayObject> over = nullptr,
                 std::shared_ptr<DisplayObject> down = nullptr,
                 std::shared_ptr<DisplayObject> hit = nullptr);

    void setUpLook(std::shared_ptr<DisplayObject> look);
    void setOverLook(std::shared_ptr<DisplayObject> look);
    void setDownLook(std::shared_ptr<DisplayObject> look);
    void setHitLook(std::shared_ptr<DisplayObject> look) { hit_ = std::move(look); }
    const std::shared_ptr<DisplayObject>& hitLook() const { return hit_ ? hit_ : up_; }
    Look look() const { return shown_; }

    // Where the button can be hit: the hit look, in this button's space.
    DisplayObject* hitArea() override { return hitLook().get(); }
    std::string_view kindName() const override { return "SimpleButton"; }

private:
    void onOver(Event& e);
    void onOut(Event& e);
    void onDown(Event& e);
    void onUp(Event& e);
    void onStageUp(Event& e);
    void show(Look look);
    const std::shared_ptr<DisplayObject>& lookFor(Look look) const;

    std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
    Look shown_ = Look::Up;
    bool pointerOver_ = false;
    bool pressed_ = false;
    std::weak_ptr<DisplayObject> watchedStage_;
};

}  // namespace fp::runtime
