#pragma once
// What the renderer keeps of a stage between frames: a flat list of items in drawing order
// (parents before their children, as they are drawn), synced from the display list by one
// walk per frame. Each item holds what was drawn of its object: its content (made once),
// its device transform and alpha, where it stood on the screen alone and with everything in
// it (its subtree is the range of items after it up to subtreeEnd), a digest of its look,
// and when it last changed. A display object holds only the scene's handle of its item.
//
// The walk reports the frame's damage: a changed object where it stood and stands (only
// the parts its content names, when it changed in parts only), an item no longer met (an
// object that left the stage) where it stood; and where the drawings that changed will
// cover the screen with opaque pixels. An object that changed so little it would put down
// the very pixels it shows (its look is the same) reports nothing.
//
// A one-off scene (a snapshot's, through any transform) takes the same walk but keeps no
// handles, reports nothing and leaves the objects' change marks alone.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/DamageTracker.hpp"
#include "render/PixelRect.hpp"
#include "render/SceneContent.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Matrix.hpp"

namespace fp::render {

struct SceneItem {
    // Valid only while met in the latest sync (the object may have gone since).
    runtime::DisplayObject* object = nullptr;
    std::unique_ptr<SceneContent> content;  // none: draws nothing itself
    const runtime::DisplayObject* parent = nullptr;
    std::uint64_t serial = 0;        // which item this is, never reused
    runtime::Matrix matrix;          // own space -> device pixels
    double alpha = 1;                // times every ancestor's
    bool shown = false;              // visible, not transparent, not squashed flat
    runtime::Rect bounds;            // its own content on the screen, device pixels
    runtime::Rect subtreeBounds;     // with everything in it
    std::uint32_t position = 0;      // in drawing order
    std::uint32_t subtreeEnd = 0;    // the position after its last descendant
    std::uint64_t look = 0;          // of it and everything in it; kUnknownLook when not known
    std::uint64_t version = 0;       // its content's
    // The versions of a container's children and of its parent's (runtime::
    // DisplayObjectContainer::childrenVersion).
    std::uint64_t children = 0;
    std::uint64_t siblings = 0;
    // The frames in which it (or an ancestor) last changed whole, and the time before.
    std::uint64_t lastChangedFrame = 0;
    std::uint64_t previousChangedFrame = 0;
    std::uint64_t metInSync = 0;
    bool live = false;
    bool known = false;  // synced before
};

class Scene {
public:
    enum class Kind { Retained, OneOff };
    // An item keeps changing while its last whole change is fewer than kSettleFrames frames
    // ago and the one before fewer than kRestlessFrames before that.
    static constexpr std::uint64_t kSettleFrames = 15;
    static constexpr std::uint64_t kRestlessFrames = 45;

    // Where drawings changed this frame will put opaque pixels, and the position of whose.
    struct Cover {
        PixelRect area;
        std::uint32_t position;
    };
    // What a retained sync is given and reports.
    struct Frame {
        std::uint64_t number = 0;  // counts the frames drawn, this one included
        bool everything = false;   // the whole screen is drawn anew: every bound is recomputed
        DamageTracker* damage = nullptr;
        std::vector<Cover>* covers = nullptr;
        // Reported: an area was not finite (draw all); the largest subtree that left, in
        // device pixels squared.
        bool unbounded = false;
        double largestLeft = 0;
    };

    // Its items' contents are made by `make`.
    Scene(Kind kind, ContentFactory make);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Brings the items up to `root` drawn through `toScreen`, reporting the frame's damage.
    void sync(runtime::DisplayObject& root, const runtime::Matrix& toScreen,
              ContentCaches& caches, Frame& frame);
    // One-off scenes: the items of `root` drawn through `matrix`, shown ones only.
    void take(runtime::DisplayObject& root, const runtime::Matrix& matrix);

    std::uint32_t size() const { return std::uint32_t(order_.size()); }
    SceneItem& at(std::uint32_t position) { return items_[order_[position]]; }
    const SceneItem& at(std::uint32_t position) const { return items_[order_[position]]; }
    // The position of the first shown item that keeps changing (size() when none).
    std::uint32_t firstRestless(std::uint64_t frame) const;
    // Changes whenever which items the positions [0, n) hold changes (membership or order).
    std::uint64_t generationBelow(std::uint32_t n) const {
        return n == 0 ? 0 : prefixGeneration_[n - 1];
    }
    // Every item's content, shown or not, for keeping art.
    template <class F>
    void forEachContent(F&& f) const {
        for (std::uint32_t slot : order_)
            if (items_[slot].content) f(*items_[slot].content);
    }

private:
    struct Above;
    struct Visited {
        runtime::Rect bounds;  // of the subtree
        std::uint64_t look;
        bool changed;  // anything in the subtree changed
    };
    Visited visit(runtime::DisplayObject& o, const Above& above);
    std::uint32_t itemFor(runtime::DisplayObject& o);
    void notePosition(std::uint32_t position, std::uint64_t serial);
    void damage(const runtime::Rect& area, std::uint32_t position);
    void dropUnmet();

    const Kind kind_;
    const ContentFactory make_;
    const std::uint32_t id_;
    std::vector<SceneItem> items_;           // by slot
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_;       // slots in drawing order
    // By position: the serial there at the last sync, the sync it last changed in, and the
    // latest of those at or below it.
    std::vector<std::uint64_t> serials_;
    std::vector<std::uint64_t> changedIn_;
    std::vector<std::uint64_t> prefixGeneration_;
    std::uint32_t lastSize_ = 0;
    std::uint64_t syncs_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::vector<runtime::Rect> parts_;  // scratch for content damage
    // The sync under way.
    ContentCaches* caches_ = nullptr;
    Frame* frame_ = nullptr;
};

}  // namespace fp::render
