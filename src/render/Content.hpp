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
#include "render/SceneContent.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class BitmapRasters;
class FrozenStage;
class VectorCache;

// What the cairo contents draw from.
struct ContentCaches {
    ArtCache& art;
    VectorCache& vectors;
    BitmapRasters& bitmaps;
};

class Content : public SceneContent {
public:
    // The content of `o`; none when it draws nothing itself (a plain container).
    static std::unique_ptr<Content> make(runtime::DisplayObject& o);
    // The same, as the scene's factory (ContentFactory).
    static std::unique_ptr<SceneContent> makeForScene(runtime::DisplayObject& o) {
        return make(o);
    }
    // What a scene made by makeForScene holds.
    static const Content& of(const SceneContent& content) {
        return static_cast<const Content&>(content);
    }

    // Draws at `cr`'s current transform, colours times `alpha`.
    virtual void draw(cairo_t* cr, ContentCaches& caches, double alpha) const = 0;
    // Whether the point lies on painted content.
    virtual bool hit(runtime::Point local, ArtCache&) const {
        return bounds().contains(local);
    }
    // Adds what draw() puts down through `m` to `into` as immutable pieces; false when that
    // look cannot be kept so.
    virtual bool freeze(FrozenStage&, ArtCache&, const cairo_matrix_t&, double) const {
        return false;
    }

protected:
    explicit Content(runtime::DisplayObject& object) : SceneContent(object) {}
};

}  // namespace fp::render
