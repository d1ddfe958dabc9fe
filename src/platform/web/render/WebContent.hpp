#pragma once
// What a display object draws itself in the browser, one kind per object: vector graphics (a
// Shape's or a Sprite's), a bitmap, SVG art (WebArt), or text made in code (WebText). Made once per scene item
// by WebContent::make, the one place kinds are told apart here; the scene asks it what
// SceneContent says, the web renderer has it draw.

#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "platform/web/canvas/CanvasSurface.hpp"
#include "platform/web/render/WebArtCache.hpp"
#include "render/SceneContent.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Matrix.hpp"

namespace fp::platform::web {

// Each bitmap's pixels on a canvas, put there again when they were touch()ed.
class BitmapSurfaces {
public:
    const canvas::CanvasSurface& of(const std::shared_ptr<runtime::BitmapData>& bitmap);
    // Brings every canvas up to its bitmap's pixels; true when some were touch()ed since.
    bool refreshTouched();
    // Lets go of the canvases of bitmaps that are gone.
    void sweep();

private:
    struct Kept {
        std::weak_ptr<runtime::BitmapData> alive;
        canvas::CanvasSurface surface;
        std::uint64_t version = 0;
    };
    std::map<const runtime::BitmapData*, Kept> kept_;
};

}  // namespace fp::platform::web

namespace fp::render {

// What the browser's contents draw from.
struct ContentCaches {
    platform::web::WebArtCache& art;
    platform::web::BitmapSurfaces& bitmaps;
};

}  // namespace fp::render

namespace fp::platform::web {

class WebContent : public fp::render::SceneContent {
public:
    // The content of `o`; none when it draws nothing itself (a plain container).
    static std::unique_ptr<fp::render::SceneContent> make(runtime::DisplayObject& o);
    // What a scene made by make() holds.
    static const WebContent& of(const fp::render::SceneContent& content) {
        return static_cast<const WebContent&>(content);
    }

    // Draws onto `target` through `m` (own space -> target pixels), colours times `alpha`,
    // within `clips` (none: everywhere).
    virtual void draw(canvas::CanvasSurface& target, const runtime::Matrix& m, double alpha,
                      std::span<const canvas::CanvasRect> clips,
                      fp::render::ContentCaches& caches) const = 0;

protected:
    explicit WebContent(runtime::DisplayObject& object) : SceneContent(object) {}
};

}  // namespace fp::platform::web
