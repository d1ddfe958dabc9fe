#pragma once
// The renderer's way of drawing the stage into a new image, for StageImager. Shares the
// art cache with the window's renderer but keeps its own state, so a snapshot never
// disturbs what the next frame redraws.
//
// When everything shown is drawn from the art cache's rasters (a finished face), the image
// is deferred: the UI thread only takes the stage apart into immutable pieces, and the
// pixels are painted by whoever reads them first (the gallery's worker). Otherwise it is
// drawn at once.

#include <memory>

#include "render/Renderer.hpp"
#include "render/api/StageImager.hpp"

namespace fp::render {

class SnapshotImager final : public StageImager {
public:
    explicit SnapshotImager(std::shared_ptr<ArtCache> cache) : renderer_(std::move(cache)) {}

    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                   int height) override;

private:
    Renderer renderer_;
};

}  // namespace fp::render
