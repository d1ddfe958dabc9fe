#pragma once
// A display object that holds others, bottom to top. It owns its children; a child points
// back without owning. Adding a child that has another parent moves it; adding one that is
// already here moves it to the top. Indices out of range are clamped; lookups out of range
// give none. Adding a container into itself or its own descendants is refused
// (std::invalid_argument).
//
// A child joining sends it ADDED, then ADDED_TO_STAGE to it and each of its descendants
// (parents first) when this container is on the stage. A child leaving gets REMOVED and
// REMOVED_FROM_STAGE (while still in place, so the notices still see the stage) and is
// taken out afterwards. Notices walk a recorded list, so handlers may change the tree.
// UI thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/InteractiveObject.hpp"

namespace fp::runtime {

class DisplayObjectContainer : public InteractiveObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        insertChild(child, -1);
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        insertChild(child, index);
        return child;
    }
    // Removes the child (no effect when it is not a child here); returns it.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
        return removeChild(child.get());
    }
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    // The lowest child with that instance name, or none.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> getChildByNameAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when it is not a child here.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // Whether `o` is this container or lies anywhere below it.
    bool contains(const DisplayObject* o) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    // Goes up whenever a child joins or leaves (for the renderer: a container marked changed
    // with only that done looks the same itself; its joining and leaving children tell).
    std::uint64_t childrenVersion() const { return childrenVersion_; }

    // When false, the children are never pointer targets themselves: a hit on any of them
    // targets this container.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // With mouseChildren off: an object (in this container's space, not necessarily a
    // child) whose drawing decides where this container can be hit; none: its subtree.
    virtual DisplayObject* hitArea() { return nullptr; }

    Rect boundsThrough(const Matrix& m) const override;
    DisplayObjectContainer* asContainer() override { return this; }
    std::string_view kindName() const override { return "DisplayObjectContainer"; }

private:
    void insertChild(const std::shared_ptr<DisplayObject>& child, int index);
    // Sends `type` to `top` and every descendant, parents first.
    static void notifySubtree(DisplayObject& top, std::string_view type);

    std::vector<std::shared_ptr<DisplayObject>> children_;
    std::uint64_t childrenVersion_ = 0;
    bool mouseChildren_ = true;
};

}  // namespace fp::runtime
