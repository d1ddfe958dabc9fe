#include "render/ContentHitTest.hpp"

#include "render/Drawable.hpp"
#include "render/GraphicsPainter.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

namespace fp::render {

bool ContentHitTest::painted(const runtime::DisplayObject& object, runtime::Point local,
                             ArtCache& cache) {
    if (auto* d = dynamic_cast<const Drawable*>(&object)) return d->paintedAt(local, cache);
    if (auto* shape = dynamic_cast<const runtime::Shape*>(&object)) {
        return GraphicsPainter::hits(shape->graphics(), local);
    }
    if (auto* sprite = dynamic_cast<const runtime::Sprite*>(&object)) {
        return GraphicsPainter::hits(sprite->graphics(), local);
    }
    return object.contentBounds().contains(local);
}

void ContentHitTest::install(runtime::Stage& stage, std::shared_ptr<ArtCache> cache) {
    stage.setContentHitTest(
        [cache = std::move(cache)](const runtime::DisplayObject& object, runtime::Point local) {
            return painted(object, local, *cache);
        });
}

}  // namespace fp::render
