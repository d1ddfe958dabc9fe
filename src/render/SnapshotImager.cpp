#include "render/SnapshotImager.hpp"

namespace fp::render {

std::shared_ptr<runtime::BitmapData> SnapshotImager::drawStage(runtime::Stage& stage, int width,
                                                               int height) {
    const runtime::Matrix m{width / stage.designWidth(), 0, 0, height / stage.designHeight(), 0,
                            0};
    auto frozen = std::make_shared<FrozenStage>();
    if (!renderer_.freezeStage(stage, m, *frozen)) return renderer_.snapshot(stage, width, height);
    return runtime::BitmapData::deferred(
        width, height,
        [frozen](std::uint32_t* pixels, int w, int top, int rows) {
            frozen->paintInto(pixels, w, top, rows);
        });
}

}  // namespace fp::render
