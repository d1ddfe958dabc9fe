#pragma once
// A shape being painted. Inside a clip that carries a brush trail (runtime::PaintedArea),
// the drawing shows where the trail's brush has passed, through a StampedMask at the
// device's resolution, and the rest fills in as the trail's closing fill grows; the clip's
// frame plays no part. The trail's new segments and fill are stamped into the mask as the
// trail grows, and the drawing marks what the mask says it changed there; drawing only
// reads the mask (it is made, and brought up to the trail, only when first drawn at a new
// scale, as the art cache makes a raster). Inside any other clip it shows the part that the
// first `progress` (0..1) of its planned brush strokes has covered.

#include <memory>
#include <vector>

#include "render/BrushStrokes.hpp"
#include "render/ProgressingGraphic.hpp"
#include "render/StampedMask.hpp"
#include "render/SvgArt.hpp"
#include "runtime/BrushTrail.hpp"

namespace fp::render {

class RevealGraphic : public ProgressingGraphic, public runtime::TrailDrawing {
public:
    RevealGraphic(std::shared_ptr<SvgArt> art, std::shared_ptr<const BrushStrokes> strokes);
    ~RevealGraphic() override;

    runtime::Rect contentBounds() const override;
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;
    void keepArt(ArtCache& cache) const override;
    // Only before painting starts and once it is whole: in between it draws through a mask
    // that goes on changing.
    bool freeze(FrozenStage& into, ArtCache& cache, const cairo_matrix_t& m,
                double alpha) const override;
    // Inside a clip with a trail the frame plays no part.
    void clipFrameChanged() override;
    // Stamps what the trail gained into the mask and marks what that changed (all of the
    // drawing before its mask was made).
    void trailGrew() override;

private:
    const runtime::BrushTrail* trail() const;
    // Where the closing fill spreads from, in this drawing's space.
    runtime::Point fillCentre(const runtime::BrushTrail& trail) const;
    void drawByProgress(cairo_t* cr, ArtCache& cache, double alpha) const;
    // The mask at (scaleX, scaleY) pixels per unit: made anew at a new scale and brought up
    // to the trail.
    const StampedMask& maskFor(const runtime::BrushTrail& trail, double scaleX,
                               double scaleY) const;
    // Stamps the trail's segments and fill not yet in the mask; the parts changed, in this
    // drawing's space, go to `changed` when given.
    void stampUpTo(const runtime::BrushTrail& trail, std::vector<runtime::Rect>* changed) const;

    std::shared_ptr<SvgArt> art_;
    std::shared_ptr<const BrushStrokes> strokes_;
    // Kept up to the trail as it grows; remade only when the drawing's scale changes.
    mutable std::unique_ptr<StampedMask> mask_;
    mutable std::size_t stamped_ = 0;
    mutable double filled_ = 0;
};

}  // namespace fp::render
