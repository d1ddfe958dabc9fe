#pragma once
// One SVG drawing on the display list, its top-left corner at the object's origin. Not
// interactive: a hit on it counts for its parent, and only where it is painted.

#include <memory>

#include "render/Drawable.hpp"
#include "render/SvgArt.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class ArtGraphic : public runtime::DisplayObject, public Drawable {
public:
    explicit ArtGraphic(std::shared_ptr<SvgArt> art) : art_(std::move(art)) {}

    const std::shared_ptr<SvgArt>& art() const { return art_; }

    runtime::Rect contentBounds() const override;
    std::string_view kindName() const override { return "Shape"; }
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;
    void keepArt(ArtCache& cache) const override;
    bool freeze(FrozenStage& into, ArtCache& cache, const cairo_matrix_t& m,
                double alpha) const override;
    std::uint64_t look(ArtCache& cache, const cairo_matrix_t& m, double alpha) const override;
    ArtCache::Cover cover(ArtCache& cache, const cairo_matrix_t& m, double alpha) const override;

private:
    std::shared_ptr<SvgArt> art_;
};

}  // namespace fp::render
