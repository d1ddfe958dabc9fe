#pragma once
// A drawing of the stage taken at one moment as a list of immutable pieces: rasters of the
// art cache, each held by its own reference (so it outlives the cache's eviction) with the
// transform and alpha it was to be drawn at. Painting the list gives what the renderer would
// have drawn at that moment, while the stage goes on changing; the pieces are only read, so
// painting may run on any thread. Made on the UI thread.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render/ArtCache.hpp"

namespace fp::render {

class FrozenStage {
public:
    FrozenStage() = default;
    ~FrozenStage();
    FrozenStage(const FrozenStage&) = delete;
    FrozenStage& operator=(const FrozenStage&) = delete;

    // Adds `art` as ArtCache::draw would draw it through the device transform `m`. False
    // when it would be drawn from its vectors (too large for a raster), which cannot be kept.
    bool addArt(ArtCache& cache, const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m,
                double alpha);

    std::size_t pieces() const { return pieces_.size(); }

    // Paints every piece, in order, onto `cr` (its transform is replaced). Any thread.
    void paint(cairo_t* cr) const;
    // Paints rows [top, top + rows) of the picture onto `width` x `rows` premultiplied ARGB
    // pixels (row by row, no padding).
    void paintInto(std::uint32_t* pixels, int width, int top, int rows) const;

private:
    struct Piece {
        cairo_surface_t* raster;  // a reference of our own
        ArtCache::Raster from;    // how it was made (its image pointer is not kept)
        cairo_matrix_t matrix;
        double alpha;
    };
    std::vector<Piece> pieces_;
};

}  // namespace fp::render
