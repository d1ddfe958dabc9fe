#include "platform/web/render/WebHitTest.hpp"

#include "platform/web/render/WebArt.hpp"
#include "platform/web/render/WebProgressing.hpp"

namespace fp::platform::web {

bool WebHitTest::painted(const runtime::DisplayObject& object, runtime::Point local,
                         WebArtCache& cache) {
    const auto on = [&](const canvas::CanvasDrawing* drawing) {
        return drawing && cache.alphaAt(*drawing, local.x, local.y) > 0;
    };
    if (auto* art = dynamic_cast<const WebArt*>(&object)) return on(art->drawing());
    if (auto* reveal = dynamic_cast<const WebReveal*>(&object))
        return reveal->progress() > 0 && on(reveal->art());
    if (auto* bar = dynamic_cast<const WebProgress*>(&object)) {
        if (on(bar->back())) return true;
        const canvas::CanvasDrawing* fill = bar->fill();
        return fill && bar->progress() > 0 && local.x < fill->width() * bar->progress() &&
               on(fill);
    }
    return object.contentBounds().contains(local);
}

void WebHitTest::install(runtime::Stage& stage, WebArtCache& cache) {
    stage.setContentHitTest([&cache](const runtime::DisplayObject& object, runtime::Point local) {
        return painted(object, local, cache);
    });
}

}  // namespace fp::platform::web
