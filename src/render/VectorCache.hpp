#pragma once
// Rasters of vector drawings (the drawing layers of shapes and sprites), remade only when
// the drawing changes or its scale on the device moves beyond a small tolerance, so an
// unchanged layer is never re-tessellated. UI thread only.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/Image.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Graphics.hpp"

namespace fp::render {

class VectorCache {
public:
    // Draws `owner`'s drawing `g` at `cr`'s current transform, colours times `alpha`.
    void draw(cairo_t* cr, const runtime::DisplayObject& owner, const runtime::Graphics& g,
              double alpha);
    // Drops rasters of drawings whose owners are gone.
    void sweep();
    int rasterisations() const { return rasterisations_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const runtime::EventDispatcher> owner;
        std::uint64_t version = 0;
        double scaleX = 0;
        double scaleY = 0;
        double originX = 0;  // raster pixel (0,0) in drawing units times scale
        double originY = 0;
        Image image;
    };
    bool fresh(const Entry& e, const runtime::DisplayObject& owner, const runtime::Graphics& g,
               double sx, double sy) const;

    std::unordered_map<const runtime::Graphics*, Entry> entries_;
    int rasterisations_ = 0;
};

}  // namespace fp::render
