#include "render/ContentHitTest.hpp"

#include "render/Content.hpp"

namespace fp::render {

bool ContentHitTest::painted(const runtime::DisplayObject& object, runtime::Point local,
                             ArtCache& cache) {
    // Nothing of an object is painted outside its box but a hairline and a curve's flattening,
    // which reach less than a unit past it: most objects a move passes over are turned down
    // here, before their drawing is asked.
    const runtime::Rect box = object.contentBounds();
    if (!runtime::Rect{box.x - 1, box.y - 1, box.width + 2, box.height + 2}.contains(local))
        return false;
    // Content only reads the object here.
    const auto content = Content::make(const_cast<runtime::DisplayObject&>(object));
    return content ? content->hit(local, cache) : box.contains(local);
}

void ContentHitTest::install(runtime::Stage& stage, std::shared_ptr<ArtCache> cache) {
    stage.setContentHitTest(
        [cache = std::move(cache)](const runtime::DisplayObject& object, runtime::Point local) {
            return painted(object, local, *cache);
        });
}

}  // namespace fp::render
