#pragma once
// The browser's drawings that show a share of themselves (render/ProgressingObject.hpp),
// as the desktop's: a progress bar (an optional back drawing, and over it the fill drawing
// shown from its left edge across the share of its width), and a shape being painted (a
// reveal: inside a clip that carries a brush trail, the drawing shows where the trail's
// brush has passed, through a mask canvas on the pixels of the art's raster, stamped as the
// trail grows, never while drawing; inside any other clip all of it once its share is
// above none).

#include <memory>
#include <optional>
#include <vector>

#include "platform/web/canvas/CanvasDrawing.hpp"
#include "platform/web/canvas/CanvasMask.hpp"
#include "render/ProgressingObject.hpp"
#include "runtime/BrushTrail.hpp"

namespace fp::platform::web {

class WebArtCache;

class WebProgress final : public fp::render::ProgressingObject {
public:
    WebProgress(std::optional<canvas::CanvasDrawing> fill,
                std::optional<canvas::CanvasDrawing> back)
        : fill_(std::move(fill)), back_(std::move(back)) {}

    const canvas::CanvasDrawing* fill() const { return fill_ ? &*fill_ : nullptr; }
    const canvas::CanvasDrawing* back() const { return back_ ? &*back_ : nullptr; }
    runtime::Rect contentBounds() const override;

protected:
    runtime::Rect changeBetween(double a, double b) const override;

private:
    std::optional<canvas::CanvasDrawing> fill_, back_;
};

class WebReveal final : public fp::render::ProgressingObject, public runtime::TrailDrawing {
public:
    explicit WebReveal(std::optional<canvas::CanvasDrawing> art) : art_(std::move(art)) {}

    const canvas::CanvasDrawing* art() const { return art_ ? &*art_ : nullptr; }
    // The trail of the clip it is in; none outside a painted area.
    const runtime::BrushTrail* trail() const;
    // The mask the frames are drawn through, when it lies on a raster of this scale.
    const canvas::CanvasMask* maskAt(double scaleX, double scaleY) const;
    // A mask of its own at another scale (a drawing not at the frames' scale), the whole
    // trail stamped into it.
    canvas::CanvasMask maskOfOwn(double scaleX, double scaleY) const;

    runtime::Rect contentBounds() const override;
    void clipFrameChanged() override;
    void trailGrew() override;
    // Makes the mask anew when the art's raster through `m` has another scale.
    void prepare(WebArtCache& cache, const runtime::Matrix& m);

private:
    runtime::Point fillCentre(const runtime::BrushTrail& trail) const;
    // Stamps the trail's segments from `stamped` on and its fill beyond `filled` into
    // `mask`, moving both on; the parts changed (this drawing's space) go to `changed`.
    void stampInto(canvas::CanvasMask& mask, const runtime::BrushTrail& trail,
                   std::size_t& stamped, double& filled, std::vector<runtime::Rect>* changed) const;

    std::optional<canvas::CanvasDrawing> art_;
    std::unique_ptr<canvas::CanvasMask> mask_;
    std::size_t stamped_ = 0;
    double filled_ = 0;
};

}  // namespace fp::platform::web
