#pragma once
// Drawing the stage into a new image: what the game's snapshot is built on. Header-only, with
// no drawing library in sight, so game and kit code can use it; the platform installs the
// renderer's implementation (render::SnapshotImager) at start-up. UI thread only.

#include <memory>
#include <utility>

#include "runtime/BitmapData.hpp"
#include "runtime/ServiceSlot.hpp"
#include "runtime/Stage.hpp"

namespace fp::render {

class BlankStageImager;

class StageImager : public runtime::ServiceSlot<StageImager> {
public:
    // Until the platform installs one: images stay transparent.
    using Fallback = BlankStageImager;

    virtual ~StageImager() = default;

    // A new `width` x `height` image of everything on `stage`: x scaled by width / design
    // width, y by height / design height (the two may differ), no translation, smoothed,
    // every pixel starting transparent. Sizes below 1 (or above BitmapData's cap) give an
    // empty image. Never throws.
    virtual std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                           int height) = 0;
};

class BlankStageImager final : public StageImager {
public:
    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage&, int width,
                                                   int height) override {
        return std::make_shared<runtime::BitmapData>(width, height, 0u);
    }
};

}  // namespace fp::render
