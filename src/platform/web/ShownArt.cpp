#include "platform/web/ShownArt.hpp"

#include "platform/web/render/WebArt.hpp"
#include "platform/web/render/WebProgressing.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/SimpleButton.hpp"

namespace fp::platform::web {
namespace {

bool decoded(const canvas::CanvasDrawing* drawing) {
    return !drawing || drawing->decoded();
}

// Every drawing is asked about, not only up to the first one missing, so all of a screen's
// art is asked for at once.
bool ownArtDecoded(runtime::DisplayObject& o) {
    if (const auto* art = dynamic_cast<const WebArt*>(&o)) return decoded(art->drawing());
    if (const auto* reveal = dynamic_cast<const WebReveal*>(&o)) return decoded(reveal->art());
    if (const auto* bar = dynamic_cast<const WebProgress*>(&o)) {
        const bool fill = decoded(bar->fill());
        return decoded(bar->back()) && fill;
    }
    return true;
}

}  // namespace

bool shownArtDecoded(runtime::DisplayObject& root) {
    bool all = ownArtDecoded(root);
    if (auto* button = dynamic_cast<runtime::SimpleButton*>(&root))
        if (const auto& hit = button->hitLook()) all = shownArtDecoded(*hit) && all;
    if (auto* container = root.asContainer())
        for (const auto& child : container->children()) all = shownArtDecoded(*child) && all;
    return all;
}

}  // namespace fp::platform::web
