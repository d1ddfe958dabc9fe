#pragma once
// What a display object draws itself, one kind per object: a drawing that answers for
// itself (SVG art, reveal, progress, text: a Drawable), vector graphics (a Shape's or a
// Sprite's), or a bitmap. Made once per scene item by Content::make, the one place kinds
// are told apart; the scene, the frames, snapshots, freezing and the hit test all ask it.
// Everything is in the object's own space unless a device transform is given.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/ArtCache.hpp"
#include "render/Look.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class BitmapRasters;
class FrozenStage;
class VectorCache;

// What contents draw from.
struct ContentCaches {
    ArtCache& art;
    VectorCache& vectors;
    BitmapRasters& bitmaps;
};

class Content {
public:
    virtual ~Content() = default;

    // The content of `o`; none when it draws nothing itself (a plain container).
    static std::unique_ptr<Content> make(runtime::DisplayObject& o);

    runtime::Rect bounds() const { return object_.contentBounds(); }
    // Draws at `cr`'s current transform, colours times `alpha`.
    virtual void draw(cairo_t* cr, ContentCaches& caches, double alpha) const = 0;
    // Whether the point lies on painted content.
    virtual bool hit(runtime::Point local, ArtCache&) const {
        return bounds().contains(local);
    }
    // The digest (render/Look.hpp) of what draw() puts down through the device transform `m`.
    virtual std::uint64_t look(ContentCaches&, const cairo_matrix_t&, double) const {
        return kUnknownLook;
    }
    // The device pixels draw() covers with fully opaque ones through `m`.
    virtual ArtCache::Cover cover(ArtCache&, const cairo_matrix_t&, double) const { return {}; }
    // Adds what draw() puts down through `m` to `into` as immutable pieces; false when that
    // look cannot be kept so.
    virtual bool freeze(FrozenStage&, ArtCache&, const cairo_matrix_t&, double) const {
        return false;
    }
    // Tells the cache which drawings it still uses (ArtCache::keep).
    virtual void keepArt(ArtCache&) const {}
    // A number that changes when what it draws from changes without a mark (a bitmap's
    // pixels touch()ed).
    virtual std::uint64_t version() const { return 0; }
    // Before a frame: makes what draw() reads at the device transform `m` (never made while
    // drawing).
    virtual void prepare(ArtCache&, const cairo_matrix_t&) const {}
    // The damage it reported since the last call: true when only `parts` (appended) changed,
    // false when it cannot say (then all of it did).
    virtual bool takeDamage(std::vector<runtime::Rect>&) const { return false; }

protected:
    explicit Content(runtime::DisplayObject& object) : object_(object) {}
    runtime::DisplayObject& object_;
};

}  // namespace fp::render
