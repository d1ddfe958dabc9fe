#pragma once
// What the renderer asks of display objects that draw themselves (SVG art, reveal, progress
// and text), through their Content: draw in the object's own space, say where it is
// painted, and (for a drawing that changes in parts) which parts changed.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "render/ArtCache.hpp"
#include "render/Look.hpp"
#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

class FrozenStage;

class Drawable {
public:
    virtual ~Drawable() = default;
    // Draws at `cr`'s current transform (the object's own space), colours times `alpha`.
    virtual void draw(cairo_t* cr, ArtCache& cache, double alpha) const = 0;
    // Whether the point (own space) lies on painted content.
    virtual bool paintedAt(runtime::Point local, ArtCache& cache) const = 0;
    // Tells the cache which of its drawings this object still uses (ArtCache::keep).
    virtual void keepArt(ArtCache&) const {}
    // Adds what draw() would draw through the device transform `m` to `into`; false when
    // that look cannot be kept as immutable pieces (the caller then draws it as it is).
    virtual bool freeze(FrozenStage&, ArtCache&, const cairo_matrix_t&, double) const {
        return false;
    }
    // The digest (render/Look.hpp) of what draw() puts down through the device transform `m`.
    virtual std::uint64_t look(ArtCache&, const cairo_matrix_t&, double) const {
        return kUnknownLook;
    }
    // The screen pixels draw() covers with fully opaque ones through `m` (ArtCache::cover).
    virtual ArtCache::Cover cover(ArtCache&, const cairo_matrix_t&, double) const { return {}; }
    // Makes what draw() reads through the device transform `m`, before a frame is drawn.
    virtual void prepare(ArtCache&, const cairo_matrix_t&) {}
    // The parts (own space, appended to `parts`) that changed since the last call: true when
    // only those did, false when it cannot say.
    virtual bool takeDamage(std::vector<runtime::Rect>&) { return false; }
};

}  // namespace fp::render
