#pragma once
// A shape being painted: shows the part of one drawing that the first `progress` (0..1)
// of its brush strokes has covered. Its reveal clip sets the progress frame by frame.

#include <memory>

#include "render/BrushStrokes.hpp"
#include "render/Drawable.hpp"
#include "render/SvgArt.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class RevealGraphic : public runtime::DisplayObject, public Drawable {
public:
    RevealGraphic(std::shared_ptr<SvgArt> art, std::shared_ptr<const BrushStrokes> strokes);

    // Inside a clip: frame k of N shows k/N. Elsewhere: the value last set.
    double progress() const;
    void setProgress(double progress);  // kept within 0..1

    runtime::Rect contentBounds() const override;
    std::string_view kindName() const override { return "Shape"; }
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;

private:
    std::shared_ptr<SvgArt> art_;
    std::shared_ptr<const BrushStrokes> strokes_;
    double progress_ = 0;
};

}  // namespace fp::render
