#include "render/ContentHitTest.hpp"

#include "render/Content.hpp"
#include "render/GraphicsPainter.hpp"

namespace fp::render {

bool ContentHitTest::painted(const runtime::DisplayObject& object, runtime::Point local,
                             ArtCache& cache) {
    const Content c = Content::of(object);
    if (c.drawing) return c.drawing->paintedAt(local, cache);
    if (c.vectors) return GraphicsPainter::hits(*c.vectors, local);
    return object.contentBounds().contains(local);
}

void ContentHitTest::install(runtime::Stage& stage, std::shared_ptr<ArtCache> cache) {
    stage.setContentHitTest(
        [cache = std::move(cache)](const runtime::DisplayObject& object, runtime::Point local) {
            return painted(object, local, *cache);
        });
}

}  // namespace fp::render
