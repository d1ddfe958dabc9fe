#include "runtime/DisplayObjectContainer.hpp"

#include <algorithm>
#include <stdexcept>

#include "runtime/Stage.hpp"

namespace fp::runtime {

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::notifySubtree(DisplayObject& top, std::string_view type) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    auto collect = [&all](auto& self, DisplayObject& o) -> void {
        if (auto shared = o.sharedAs<DisplayObject>()) all.push_back(shared);
        if (auto* c = o.asContainer()) {
            for (const auto& child : c->children_) self(self, *child);
        }
    };
    collect(collect, top);
    for (const auto& o : all) {
        Event e(type);
        o->dispatchEvent(e);
    }
}

void DisplayObjectContainer::insertChild(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) return;
    auto* asContainer = child->asContainer();
    if (child.get() == this || (asContainer && asContainer->contains(this))) {
        throw std::invalid_argument("a container cannot hold itself or its ancestors");
    }
    if (child->parent_ == this) {
        setChildIndex(child.get(), index < 0 ? numChildren() - 1 : index);
        return;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return;  // a removal handler placed it elsewhere
    int at = index < 0 ? numChildren() : std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + at, child);
    ++childrenVersion_;
    child->parent_ = this;
    child->markChanged();
    auto hold = child;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (child->parent_ == this && stage()) notifySubtree(*child, Event::ADDED_TO_STAGE);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this || child->beingRemoved_) return {};
    int index = getChildIndex(child);
    auto hold = children_[static_cast<std::size_t>(index)];
    child->beingRemoved_ = true;
    struct Done {
        DisplayObject* c;
        ~Done() { c->beingRemoved_ = false; }
    } done{child};
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->stage()) notifySubtree(*child, Event::REMOVED_FROM_STAGE);
    if (child->parent_ != this) return hold;
    index = getChildIndex(child);
    if (index < 0) return hold;
    children_.erase(children_.begin() + index);
    ++childrenVersion_;
    child->parent_ = nullptr;
    markChanged();
    return hold;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    return removeChild(getChildAt(index).get());
}

void DisplayObjectContainer::removeChildren() {
    auto all = children_;
    for (auto it = all.rbegin(); it != all.rend(); ++it) removeChild(it->get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return {};
    return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c;
    }
    return {};
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to) return;
    auto moved = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + to, moved);
    moved->markChanged();  // only it moved among the others
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_) {
        if (o == this) return true;
    }
    return false;
}

Rect DisplayObjectContainer::boundsThrough(const Matrix& m) const {
    Rect r = DisplayObject::boundsThrough(m);
    for (const auto& c : children_) r = r.united(c->boundsThrough(m * c->transform()));
    return r;
}

}  // namespace fp::runtime
