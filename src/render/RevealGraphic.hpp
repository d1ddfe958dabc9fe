#pragma once
// A shape being painted: shows the part of one drawing that the first `progress` (0..1)
// of its brush strokes has covered. Its reveal clip sets the progress frame by frame.

#include <memory>

#include "render/BrushStrokes.hpp"
#include "render/ProgressingGraphic.hpp"
#include "render/SvgArt.hpp"

namespace fp::render {

class RevealGraphic : public ProgressingGraphic {
public:
    RevealGraphic(std::shared_ptr<SvgArt> art, std::shared_ptr<const BrushStrokes> strokes);

    runtime::Rect contentBounds() const override;
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;

private:
    std::shared_ptr<SvgArt> art_;
    std::shared_ptr<const BrushStrokes> strokes_;
};

}  // namespace fp::render
