#include "render/Scene.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/DisplayObjectContainer.hpp"

namespace fp::render {

using runtime::DisplayObject;
using runtime::Matrix;
using runtime::Rect;

namespace {

bool invertible(const Matrix& m) {
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

std::uint32_t newSceneId() {
    static std::uint32_t last = 0;
    return ++last;
}

}  // namespace

// What an object's walk inherits from the objects above it.
struct Scene::Above {
    Matrix matrix;
    double alpha = 1;
    bool shown = true;
    bool changed = false;  // an ancestor changed whole: it reports for the whole subtree
    bool look = false;     // an ancestor's look is being taken
};

Scene::Scene(Kind kind, ContentFactory make)
    : kind_(kind), make_(make), id_(kind == Kind::Retained ? newSceneId() : 0) {
    order_.reserve(256);
}

Scene::~Scene() = default;

std::uint32_t Scene::itemFor(DisplayObject& o) {
    if (kind_ == Kind::Retained) {
        const runtime::SceneHandle handle = o.sceneHandle();
        if (handle.scene == id_ && handle.slot < items_.size()) {
            const SceneItem& item = items_[handle.slot];
            if (item.live && item.object == &o) return handle.slot;
        }
    }
    std::uint32_t slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = std::uint32_t(items_.size());
        items_.emplace_back();
    }
    SceneItem& item = items_[slot];
    item = SceneItem{};
    item.object = &o;
    item.content = make_(o);
    item.serial = nextSerial_++;
    item.live = true;
    if (kind_ == Kind::Retained) o.setSceneHandle({id_, slot});
    return slot;
}

void Scene::notePosition(std::uint32_t position, std::uint64_t serial) {
    if (position >= serials_.size()) {
        serials_.push_back(0);
        changedIn_.push_back(0);
        prefixGeneration_.push_back(0);
    }
    const bool same = position < lastSize_ && serials_[position] == serial;
    serials_[position] = serial;
    if (!same) changedIn_[position] = syncs_;
    prefixGeneration_[position] =
        std::max(position > 0 ? prefixGeneration_[position - 1] : 0, changedIn_[position]);
}

void Scene::damage(const Rect& area, std::uint32_t position) {
    if (!frame_->damage->add(area, position)) frame_->unbounded = true;
}

void Scene::sync(DisplayObject& root, const Matrix& toScreen, ContentCaches& caches,
                 Frame& frame) {
    ++syncs_;
    caches_ = &caches;
    frame_ = &frame;
    order_.clear();
    Above top;
    top.matrix = toScreen;
    visit(root, top);
    lastSize_ = size();
    dropUnmet();
    caches_ = nullptr;
    frame_ = nullptr;
}

void Scene::take(DisplayObject& root, const Matrix& matrix) {
    items_.clear();
    order_.clear();
    Above top;
    top.matrix = matrix;
    visit(root, top);
}

Scene::Visited Scene::visit(DisplayObject& o, const Above& above) {
    const bool visible = above.shown && o.visible();
    const double alpha = above.alpha * o.alpha();
    const Matrix m = above.matrix * o.transform();
    const bool shown = visible && alpha > 0 && invertible(m);
    if (kind_ == Kind::OneOff) {
        if (!shown) return {{}, kBlankLook, false};
        const std::uint32_t slot = itemFor(o);
        SceneItem& item = items_[slot];
        item.position = size();
        item.matrix = m;
        item.alpha = alpha;
        item.shown = true;
        order_.push_back(slot);
        if (auto* c = o.asContainer()) {
            const Above next{m, alpha, true, false, false};
            for (const auto& child : c->children()) visit(*child, next);
        }
        items_[slot].subtreeEnd = size();
        return {{}, kBlankLook, false};
    }

    const std::uint32_t slot = itemFor(o);
    const std::uint32_t position = size();
    order_.push_back(slot);
    SceneItem* item = &items_[slot];
    notePosition(position, item->serial);
    item->metInSync = syncs_;
    const bool known = item->known;
    // Damage where it was or is counts from the lower of its places then and now.
    const std::uint32_t was = item->position;
    const std::uint32_t place = known ? std::min(was, position) : position;
    item->position = position;
    const bool selfChanged = o.changed();
    const bool subtreeChanged = o.subtreeChanged();
    const SceneContent* content = item->content.get();
    if (content && shown) content->prepare(*caches_, m);
    parts_.clear();
    const bool partsOnly = selfChanged && content && content->takeDamage(parts_);
    const std::uint64_t version = content ? content->version() : 0;
    const bool moved = !known || item->parent != o.parent() || shown != item->shown ||
                       (shown && (!(m == item->matrix) || alpha != item->alpha));
    auto* container = o.asContainer();
    const std::uint64_t children = container ? container->childrenVersion() : 0;
    const std::uint64_t siblings = o.parent() ? o.parent()->childrenVersion() : 0;
    // A container marked as children joined or left looks the same itself: those children
    // report where they come and go. (Unless it may have left and joined again itself.)
    const bool onlyChildren = selfChanged && known && !moved && children != item->children &&
                              siblings == item->siblings;
    const bool whole = !known || version != item->version ||
                       (selfChanged && !onlyChildren && (!partsOnly || moved));
    const bool root = whole && !above.changed;

    Rect own = item->bounds;
    if (frame_->everything || selfChanged || above.changed || whole) {
        own = {};
        if (shown && content) {
            const Rect local = content->bounds();
            if (!local.empty()) own = m.apply(local);
        }
    }
    if (!whole && selfChanged && !above.changed && shown)
        for (const Rect& part : parts_) damage(m.apply(part), place);

    // The look of a subtree that changed whole, to tell whether its pixels did.
    const bool lookWanted = above.look || root;
    std::uint64_t look = kBlankLook;
    const std::size_t coversFrom = frame_->covers->size();
    if (lookWanted && shown && content) {
        look = content->look(*caches_, m, alpha);
        if (look != kUnknownLook && alpha >= 1) {
            const PixelRect c = content->cover(*caches_, m, alpha);
            if (!c.empty()) frame_->covers->push_back({c, position});
        }
    }

    Rect subtree = own;
    bool changedBelow = false;
    if (container) {
        for (const auto& child : container->children()) {
            const bool childLook = lookWanted && shown && look != kUnknownLook;
            const Visited v = visit(*child, {m, alpha, shown, above.changed || whole, childLook});
            subtree = subtree.united(v.bounds);
            changedBelow = changedBelow || v.changed;
            if (childLook) look = v.look == kUnknownLook ? kUnknownLook : mixLook(look, v.look);
        }
    }

    item = &items_[slot];
    item->subtreeEnd = size();
    if (root) {
        // The same pixels at the same place in drawing order (one moved past others, to
        // another parent or along its siblings, shows anew where it overlaps them).
        const bool same = look != kUnknownLook && known && !item->subtreeBounds.empty() &&
                          look == item->look && was == position && item->parent == o.parent();
        if (same || look == kUnknownLook) frame_->covers->resize(coversFrom);
        if (!same) {
            if (!item->subtreeBounds.empty()) damage(item->subtreeBounds, place);
            damage(subtree, place);
            item->look = look;
            // Only whole changes count towards keeping an item out of the backdrop: a part
            // changed is drawn into it in place.
            for (std::uint32_t q = position; q < item->subtreeEnd; ++q) {
                SceneItem& changed = at(q);
                if (changed.lastChangedFrame == frame_->number) continue;
                changed.previousChangedFrame = changed.lastChangedFrame;
                changed.lastChangedFrame = frame_->number;
            }
        }
    } else if (selfChanged || subtreeChanged || changedBelow || above.changed) {
        item->look = kUnknownLook;
    }
    item->parent = o.parent();
    item->matrix = m;
    item->alpha = alpha;
    item->shown = shown;
    item->bounds = own;
    item->subtreeBounds = subtree;
    item->version = version;
    item->children = children;
    item->siblings = siblings;
    item->known = true;
    o.clearChanged();
    return {subtree, look,
            whole || selfChanged || subtreeChanged || changedBelow || above.changed};
}

void Scene::dropUnmet() {
    for (std::uint32_t slot = 0; slot < items_.size(); ++slot) {
        SceneItem& item = items_[slot];
        if (!item.live || item.metInSync == syncs_) continue;
        // It left the stage (its object may be gone): where it was shows what is beneath.
        damage(item.bounds, item.position);
        const Rect& all = item.subtreeBounds;
        if (!all.empty()) frame_->largestLeft = std::max(frame_->largestLeft, all.width * all.height);
        item = SceneItem{};
        freeSlots_.push_back(slot);
    }
}

std::uint32_t Scene::firstRestless(std::uint64_t frame) const {
    for (std::uint32_t q = 0; q < size(); ++q) {
        const SceneItem& item = at(q);
        if (item.shown && frame - item.lastChangedFrame < kSettleFrames &&
            item.lastChangedFrame - item.previousChangedFrame < kRestlessFrames) {
            return q;
        }
    }
    return size();
}

}  // namespace fp::render
