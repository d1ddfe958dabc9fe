#include "render/ContentHitTest.hpp"

#include "render/Content.hpp"

namespace fp::render {

bool ContentHitTest::painted(const runtime::DisplayObject& object, runtime::Point local,
                             ArtCache& cache) {
    // Content only reads the object here.
    const auto content = Content::make(const_cast<runtime::DisplayObject&>(object));
    return content ? content->hit(local, cache) : object.contentBounds().contains(local);
}

void ContentHitTest::install(runtime::Stage& stage, std::shared_ptr<ArtCache> cache) {
    stage.setContentHitTest(
        [cache = std::move(cache)](const runtime::DisplayObject& object, runtime::Point local) {
            return painted(object, local, *cache);
        });
}

}  // namespace fp::render
