#include "platform/web/render/WebContent.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/web/canvas/CanvasGraphics.hpp"
#include "platform/web/canvas/CanvasText.hpp"
#include "platform/web/render/WebArt.hpp"
#include "platform/web/render/WebProgressing.hpp"
#include "platform/web/render/WebText.hpp"
#include "render/api/WholePixels.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

namespace fp::platform::web {

using canvas::CanvasRect;
using canvas::CanvasSurface;
using fp::render::ContentCaches;
using runtime::Matrix;

const CanvasSurface& BitmapSurfaces::of(const std::shared_ptr<runtime::BitmapData>& bitmap) {
    auto found = kept_.find(bitmap.get());
    if (found != kept_.end() && found->second.alive.lock() == bitmap) {
        Kept& k = found->second;
        if (k.version != bitmap->version()) {
            k.surface = CanvasSurface::ofBitmap(*bitmap);
            k.version = bitmap->version();
        }
        return k.surface;
    }
    if (found != kept_.end()) kept_.erase(found);  // another bitmap at a freed one's address
    return kept_
        .emplace(bitmap.get(), Kept{bitmap, CanvasSurface::ofBitmap(*bitmap), bitmap->version()})
        .first->second.surface;
}

bool BitmapSurfaces::refreshTouched() {
    bool touched = false;
    for (auto& [address, k] : kept_) {
        const auto bitmap = k.alive.lock();
        if (!bitmap || bitmap->version() == k.version) continue;
        k.surface = CanvasSurface::ofBitmap(*bitmap);
        k.version = bitmap->version();
        touched = true;
    }
    return touched;
}

void BitmapSurfaces::sweep() {
    std::erase_if(kept_, [](const auto& entry) { return entry.second.alive.expired(); });
}

namespace {

// The drawing layer of a shape or a sprite, painted from its commands.
class VectorContent final : public WebContent {
public:
    VectorContent(runtime::DisplayObject& o, const runtime::Graphics& graphics)
        : WebContent(o), graphics_(graphics) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches&) const override {
        canvas::paintGraphics(target, graphics_, m, alpha, clips);
    }
    std::uint64_t look(ContentCaches&, const Matrix&, double) const override {
        return graphics_.empty() ? fp::render::kBlankLook : fp::render::kUnknownLook;
    }

private:
    const runtime::Graphics& graphics_;
};

class BitmapContent final : public WebContent {
public:
    explicit BitmapContent(runtime::Bitmap& bitmap) : WebContent(bitmap), bitmap_(bitmap) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches& caches) const override {
        const auto& data = bitmap_.bitmapData();
        if (!data || data->empty() || !data->hasAllPixels()) return;
        target.blit(caches.bitmaps.of(data), {m, 1, 1, false}, alpha, clips);
    }
    // Its pixels are copied on whole pixels when shown at their own size, unturned.
    std::uint64_t look(ContentCaches&, const Matrix& m, double alpha) const override {
        const auto& data = bitmap_.bitmapData();
        if (!data || data->empty() || !data->hasAllPixels() || !(alpha > 0))
            return fp::render::kBlankLook;
        if (!fp::render::RasterSteps::copiedWhole(m, 1, 1, false)) return fp::render::kUnknownLook;
        return fp::render::copiedRasterLook(version(), 1, 1, m.tx, m.ty, alpha);
    }
    std::uint64_t version() const override {
        const auto& data = bitmap_.bitmapData();
        return data ? fp::render::mixLook(reinterpret_cast<std::uintptr_t>(data.get()),
                                          data->version())
                    : 0;
    }

private:
    const runtime::Bitmap& bitmap_;
};

class ArtContent final : public WebContent {
public:
    explicit ArtContent(WebArt& art) : WebContent(art), art_(art) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches& caches) const override {
        if (const canvas::CanvasDrawing* drawing = art_.drawing())
            caches.art.draw(target, *drawing, m, alpha, clips);
    }
    std::uint64_t look(ContentCaches& caches, const Matrix& m, double alpha) const override {
        const canvas::CanvasDrawing* drawing = art_.drawing();
        return drawing ? caches.art.look(*drawing, m, alpha) : fp::render::kBlankLook;
    }
    fp::render::PixelRect cover(ContentCaches& caches, const Matrix& m,
                                double alpha) const override {
        const canvas::CanvasDrawing* drawing = art_.drawing();
        return drawing ? caches.art.cover(*drawing, m, alpha) : fp::render::PixelRect{};
    }

private:
    const WebArt& art_;
};

// The fill's share, clipped to its strip on whole device pixels, over the back.
class ProgressContent final : public WebContent {
public:
    explicit ProgressContent(WebProgress& bar) : WebContent(bar), bar_(bar) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches& caches) const override {
        if (const canvas::CanvasDrawing* back = bar_.back())
            caches.art.draw(target, *back, m, alpha, clips);
        const canvas::CanvasDrawing* fill = bar_.fill();
        const double shown = bar_.progress();
        if (!fill || !(shown > 0)) return;
        const runtime::Rect strip = m.apply(runtime::Rect{0, 0, fill->width() * shown, fill->height()});
        const CanvasRect within{static_cast<int>(std::lround(strip.x)),
                                static_cast<int>(std::lround(strip.y)),
                                static_cast<int>(std::lround(strip.right()) - std::lround(strip.x)),
                                static_cast<int>(std::lround(strip.bottom()) - std::lround(strip.y))};
        std::vector<CanvasRect> inside;
        if (clips.empty()) inside.push_back(within);
        for (const CanvasRect& c : clips) {
            const int x = std::max(c.x, within.x), y = std::max(c.y, within.y);
            const int r = std::min(c.x + c.width, within.x + within.width);
            const int b = std::min(c.y + c.height, within.y + within.height);
            if (r > x && b > y) inside.push_back({x, y, r - x, b - y});
        }
        if (!inside.empty()) caches.art.draw(target, *fill, m, alpha, inside);
    }
    bool takeDamage(std::vector<runtime::Rect>& parts) const override {
        return bar_.takeReportedDamage(parts);
    }

private:
    WebProgress& bar_;
};

// Where the trail's brush has passed, through the mask stamped before the frame.
class RevealContent final : public WebContent {
public:
    explicit RevealContent(WebReveal& reveal) : WebContent(reveal), reveal_(reveal) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches& caches) const override {
        const canvas::CanvasDrawing* art = reveal_.art();
        if (!art || !(alpha > 0)) return;
        const runtime::BrushTrail* painted = reveal_.trail();
        if (!painted || painted->fill() >= 1) {
            if (painted || reveal_.progress() > 0) caches.art.draw(target, *art, m, alpha, clips);
            return;
        }
        if (painted->empty()) return;  // nothing painted yet
        const WebArtCache::Raster r = caches.art.raster(*art, m);
        if (!r.surface) return;
        std::optional<canvas::CanvasMask> own;
        const canvas::CanvasMask* mask = reveal_.maskAt(r.scaleX, r.scaleY);
        if (!mask) mask = &own.emplace(reveal_.maskOfOwn(r.scaleX, r.scaleY));
        if (mask->empty()) return;
        // Only what the clips show is masked, on a canvas kept from frame to frame: a stroke's
        // frame masks the stroke's reach, not the whole drawing.
        const int w = r.surface->width(), h = r.surface->height();
        if (!shown_ || shown_->width() != w || shown_->height() != h) shown_.emplace(w, h);
        const canvas::RasterPlacement at = r.at(m);
        regions_.clear();
        if (clips.empty()) regions_.push_back({0, 0, w, h});
        for (const CanvasRect& c : clips) {
            const CanvasRect read = canvas::rasterPixelsFor(at, c, w, h);
            if (read.width > 0) regions_.push_back(read);
        }
        if (regions_.empty()) return;
        mask->reveal(*r.surface, *shown_, regions_);
        target.blit(*shown_, at, alpha, clips);
    }
    void prepare(ContentCaches& caches, const Matrix& m) const override {
        reveal_.prepare(caches.art, m);
    }
    bool takeDamage(std::vector<runtime::Rect>& parts) const override {
        return reveal_.takeReportedDamage(parts);
    }

private:
    WebReveal& reveal_;
    mutable std::optional<CanvasSurface> shown_;
    mutable std::vector<CanvasRect> regions_;
};

class TextContent final : public WebContent {
public:
    explicit TextContent(WebText& text) : WebContent(text), text_(text) {}

    void draw(CanvasSurface& target, const Matrix& m, double alpha,
              std::span<const CanvasRect> clips, ContentCaches&) const override {
        canvas::drawText(target, text_.text(), text_.style(), m, alpha, clips);
    }

private:
    const WebText& text_;
};

}  // namespace

std::unique_ptr<fp::render::SceneContent> WebContent::make(runtime::DisplayObject& o) {
    if (auto* art = dynamic_cast<WebArt*>(&o)) return std::make_unique<ArtContent>(*art);
    if (auto* reveal = dynamic_cast<WebReveal*>(&o))
        return std::make_unique<RevealContent>(*reveal);
    if (auto* bar = dynamic_cast<WebProgress*>(&o)) return std::make_unique<ProgressContent>(*bar);
    if (auto* text = dynamic_cast<WebText*>(&o)) return std::make_unique<TextContent>(*text);
    if (auto* shape = dynamic_cast<runtime::Shape*>(&o))
        return std::make_unique<VectorContent>(o, shape->graphics());
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(&o))
        return std::make_unique<VectorContent>(o, sprite->graphics());
    if (auto* bitmap = dynamic_cast<runtime::Bitmap*>(&o))
        return std::make_unique<BitmapContent>(*bitmap);
    return nullptr;
}

}  // namespace fp::platform::web
