#pragma once
// A shape being painted. Inside a clip that carries a brush trail (runtime::PaintedArea),
// the drawing shows where the trail's brush has passed, through a StampedMask at the
// device's resolution, and the rest fills in as the trail's closing fill grows; the clip's
// frame plays no part. The trail's new segments and fill are stamped into the mask as the
// trail grows, and the drawing reports what the mask says it changed there as its damage.
// The mask is made at the scale of the art's raster before a frame (prepare); drawing only
// reads it (drawn at another scale, as in a snapshot, it stamps a mask of its own for that
// drawing). Inside any other clip it shows the part that the first `progress` (0..1) of its
// planned brush strokes has covered.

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
    // Stamps what the trail gained into the mask and reports what that changed (all of the
    // drawing before its mask was made).
    void trailGrew() override;
    // Makes the mask anew when the art's raster through `m` has another scale.
    void prepare(ArtCache& cache, const cairo_matrix_t& m) override;

private:
    const runtime::BrushTrail* trail() const;
    // Where the closing fill spreads from, in this drawing's space.
    runtime::Point fillCentre(const runtime::BrushTrail& trail) const;
    void drawByProgress(cairo_t* cr, ArtCache& cache, double alpha) const;
    void drawMasked(cairo_t* cr, const ArtCache::Raster& r, const StampedMask& mask,
                    double alpha) const;
    // Stamps the trail's segments from `stamped` on and its fill beyond `filled` into
    // `mask`, moving both on; the parts changed, in this drawing's space, go to `changed`.
    void stampInto(StampedMask& mask, const runtime::BrushTrail& trail, std::size_t& stamped,
                   double& filled, std::vector<runtime::Rect>* changed) const;

    std::shared_ptr<SvgArt> art_;
    std::shared_ptr<const BrushStrokes> strokes_;
    // Kept up to the trail as it grows; remade only when the drawing's scale changes.
    std::unique_ptr<StampedMask> mask_;
    std::size_t stamped_ = 0;
    double filled_ = 0;
    // What the last stamp changed; kept so a move makes no allocation.
    std::vector<runtime::Rect> changed_;
};

}  // namespace fp::render
