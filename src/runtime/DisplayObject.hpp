#pragma once
// Anything on the display list: position, scale, rotation (degrees, clockwise), alpha,
// visibility, instance name, parent. Sizes and bounds are of what is drawn. Events sent
// to a display object run capture (stage down to the parent), target and bubble (parent up
// to the stage) phases.
//
// Sends: ADDED / REMOVED (bubbling) when it joins or leaves a container, ADDED_TO_STAGE /
// REMOVED_FROM_STAGE when it or any container of it joins or leaves the stage.
//
// "Changed": every change to how an object looks (transform, alpha, visibility, drawing,
// children) marks it changed and marks its ancestors as having a changed descendant, until
// the renderer clears the marks after drawing. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Matrix.hpp"
#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"
#include "runtime/SceneHandle.hpp"
#include "runtime/Value.hpp"

namespace fp::runtime {

class DisplayObjectContainer;
class InteractiveObject;
class Stage;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // Degrees clockwise, within (-180, 180].
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const std::string& name() const { return name_; }

    // Non-finite values are ignored.
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) {
        setX(x);
        setY(y);
    }
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) {
        setScaleX(v);
        setScaleY(v);
    }
    void setRotation(double degrees);
    void setAlpha(double v);  // kept within 0..1
    void setVisible(bool v);
    void setName(std::string_view n) { name_ = n; }

    // The extent in the parent's space, after this object's transform. Setting one rescales
    // (an object with nothing drawn cannot be sized and is left as it is).
    double width() const;
    double height() const;
    void setWidth(double v);
    void setHeight(double v);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or none.
    Stage* stage() const;
    // The topmost container above this object (itself when it has no parent).
    const DisplayObject* root() const;
    void removeFromParent();

    // This object's space into its parent's.
    const Matrix& transform() const;
    // This object's space into its root's (the stage's, when on the stage).
    Matrix concatenatedMatrix() const;
    // This object's space into `space`'s (none: the root's).
    Matrix matrixTo(const DisplayObject* space) const;

    // What this object and its children draw, in `space` (none: the root's space). With
    // nothing drawn, an empty rectangle at this object's origin.
    Rect getBounds(const DisplayObject* space) const;
    // Point conversion between this object's space and the root's (stage) space, or any.
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    Point localTo(const DisplayObject* space, Point p) const { return matrixTo(space).apply(p); }
    // Whether the bounding boxes of the two, in the root's space, overlap. Visibility does
    // not matter.
    bool hitTestObject(const DisplayObject& other) const;
    // Whether the root-space point lies in this object's bounding box.
    bool hitTestPoint(double stageX, double stageY) const;

    // What this object draws itself, in its own space; children not included.
    virtual Rect contentBounds() const { return {}; }
    // Bounds of this object and its descendants through `m` (this space -> target).
    virtual Rect boundsThrough(const Matrix& m) const;

    // The runtime kind ("Shape", "Sprite", "MovieClip", ...) and the class name a game
    // class gives itself (the kind unless overridden).
    virtual std::string_view kindName() const { return "DisplayObject"; }
    virtual std::string_view className() const { return kindName(); }
    // The text this object draws, for objects that draw text; none for the others.
    virtual std::optional<std::string> drawnText() const { return std::nullopt; }

    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual InteractiveObject* asInteractive() { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

    // Free-form named values that scripts attach to an object.
    Value::Record& vars();

    // Change marks, for the renderer: something about how this object looks changed (what
    // exactly, the renderer works out, asking a drawing that can say so for its own damage).
    bool changed() const { return changed_; }
    bool subtreeChanged() const { return subtreeChanged_; }
    void markChanged();
    void clearChanged() { changed_ = subtreeChanged_ = false; }
    // The render scene's handle of this object (all the renderer keeps on it).
    SceneHandle sceneHandle() const { return sceneHandle_; }
    void setSceneHandle(SceneHandle handle) { sceneHandle_ = handle; }

    // Typed shared handle to this object, or none when it is not shared-owned.
    template <class T = DisplayObject>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this_or_null());
    }

protected:
    EventDispatcher* propagationParent() const override;

private:
    friend class DisplayObjectContainer;
    std::shared_ptr<EventDispatcher> shared_from_this_or_null() { return weak_from_this().lock(); }
    void markAncestors();

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    bool changed_ = true;
    bool subtreeChanged_ = true;
    SceneHandle sceneHandle_;
    bool beingRemoved_ = false;
    mutable bool matrixValid_ = false;
    mutable Matrix matrix_;
    std::unique_ptr<Value::Record> vars_;
};

}  // namespace fp::runtime
