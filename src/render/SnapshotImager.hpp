#pragma once
// The renderer's way of drawing the stage into a new image, for StageImager. Shares the
// art cache with the window's renderer but keeps its own state, so a snapshot never
// disturbs what the next frame redraws.

#include <memory>

#include "render/Renderer.hpp"
#include "render/api/StageImager.hpp"

namespace fp::render {

class SnapshotImager final : public StageImager {
public:
    explicit SnapshotImager(std::shared_ptr<ArtCache> cache) : renderer_(std::move(cache)) {}

    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                   int height) override {
        return renderer_.snapshot(stage, width, height);
    }

private:
    Renderer renderer_;
};

}  // namespace fp::render
