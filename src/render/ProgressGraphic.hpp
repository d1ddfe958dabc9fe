#pragma once
// A progress drawing: an optional back drawing, and over it the fill drawing shown from
// its left edge across `progress` (0..1) of its width.

#include <memory>

#include "render/ProgressingGraphic.hpp"
#include "render/SvgArt.hpp"

namespace fp::render {

class ProgressGraphic : public ProgressingGraphic {
public:
    ProgressGraphic(std::shared_ptr<SvgArt> fill, std::shared_ptr<SvgArt> back);

    runtime::Rect contentBounds() const override;
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;
    void keepArt(ArtCache& cache) const override;

protected:
    runtime::Rect changeBetween(double a, double b) const override;

private:
    std::shared_ptr<SvgArt> fill_;
    std::shared_ptr<SvgArt> back_;
};

}  // namespace fp::render
