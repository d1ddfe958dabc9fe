#pragma once
// A progress drawing: an optional back drawing, and over it the fill drawing shown from
// its left edge across `progress` (0..1) of its width.

#include <memory>

#include "render/Drawable.hpp"
#include "render/SvgArt.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class ProgressGraphic : public runtime::DisplayObject, public Drawable {
public:
    ProgressGraphic(std::shared_ptr<SvgArt> fill, std::shared_ptr<SvgArt> back);

    // Inside a clip: frame k of N shows k/N. Elsewhere: the value last set.
    double progress() const;
    void setProgress(double progress);  // kept within 0..1

    runtime::Rect contentBounds() const override;
    std::string_view kindName() const override { return "Shape"; }
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;

private:
    std::shared_ptr<SvgArt> fill_;
    std::shared_ptr<SvgArt> back_;
    double progress_ = 0;
};

}  // namespace fp::render
