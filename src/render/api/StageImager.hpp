#pragma once
// Drawing the stage into a new image: what the game's snapshot is built on. Header-only, with
// no drawing library in sight, so game and kit code can use it; the platform installs the
// renderer's implementation (render::SnapshotImager) at start-up. UI thread only.

#include <memory>
#include <utility>

#include "runtime/BitmapData.hpp"
#include "runtime/Stage.hpp"

namespace fp::render {

class StageImager {
public:
    virtual ~StageImager() = default;

    // A new `width` x `height` image of everything on `stage`: x scaled by width / design
    // width, y by height / design height (the two may differ), no translation, smoothed,
    // every pixel starting transparent. Sizes below 1 (or above BitmapData's cap) give an
    // empty image. Never throws.
    virtual std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                           int height) = 0;

    // The installed imager; until the platform installs one, images stay transparent.
    static StageImager& current() { return *slot(); }
    // Installs `imager` (none restores the default) and returns the previous one.
    static std::shared_ptr<StageImager> install(std::shared_ptr<StageImager> imager);

private:
    static std::shared_ptr<StageImager>& slot();
};

class BlankStageImager final : public StageImager {
public:
    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage&, int width,
                                                   int height) override {
        return std::make_shared<runtime::BitmapData>(width, height, 0u);
    }
};

inline std::shared_ptr<StageImager>& StageImager::slot() {
    static std::shared_ptr<StageImager> installed = std::make_shared<BlankStageImager>();
    return installed;
}

inline std::shared_ptr<StageImager> StageImager::install(std::shared_ptr<StageImager> imager) {
    if (!imager) imager = std::make_shared<BlankStageImager>();
    return std::exchange(slot(), std::move(imager));
}

}  // namespace fp::render
