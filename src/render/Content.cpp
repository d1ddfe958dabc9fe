#include "render/Content.hpp"

#include "render/BitmapRasters.hpp"
#include "render/Drawable.hpp"
#include "render/GraphicsPainter.hpp"
#include "render/VectorCache.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

namespace fp::render {

namespace {

cairo_matrix_t toCairo(const runtime::Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// SVG art, reveal, progress and text: the drawing answers for its kind itself.
class DrawingContent final : public Content {
public:
    DrawingContent(runtime::DisplayObject& o, Drawable& drawing)
        : Content(o), drawing_(drawing) {}

    void draw(cairo_t* cr, ContentCaches& caches, double alpha) const override {
        drawing_.draw(cr, caches.art, alpha);
    }
    bool hit(runtime::Point local, ArtCache& cache) const override {
        return drawing_.paintedAt(local, cache);
    }
    std::uint64_t look(ContentCaches& caches, const runtime::Matrix& m,
                       double alpha) const override {
        return drawing_.look(caches.art, toCairo(m), alpha);
    }
    PixelRect cover(ContentCaches& caches, const runtime::Matrix& m,
                    double alpha) const override {
        const ArtCache::Cover c = drawing_.cover(caches.art, toCairo(m), alpha);
        return {c.x, c.y, c.width, c.height};
    }
    bool freeze(FrozenStage& into, ArtCache& cache, const cairo_matrix_t& m,
                double alpha) const override {
        return drawing_.freeze(into, cache, m, alpha);
    }
    void keepArt(ContentCaches& caches) const override { drawing_.keepArt(caches.art); }
    void prepare(ContentCaches& caches, const runtime::Matrix& m) const override {
        drawing_.prepare(caches.art, toCairo(m));
    }
    bool takeDamage(std::vector<runtime::Rect>& parts) const override {
        return drawing_.takeDamage(parts);
    }

private:
    Drawable& drawing_;
};

// The drawing layer of a shape or a sprite, drawn from its raster in the vector cache.
class VectorContent final : public Content {
public:
    VectorContent(runtime::DisplayObject& o, const runtime::Graphics& graphics)
        : Content(o), graphics_(graphics) {}

    void draw(cairo_t* cr, ContentCaches& caches, double alpha) const override {
        if (!graphics_.empty()) caches.vectors.draw(cr, object_, graphics_, alpha);
    }
    bool hit(runtime::Point local, ArtCache&) const override {
        return !graphics_.empty() && GraphicsPainter::hits(graphics_, local);
    }
    std::uint64_t look(ContentCaches&, const runtime::Matrix&, double) const override {
        return graphics_.empty() ? kBlankLook : kUnknownLook;
    }
    bool freeze(FrozenStage&, ArtCache&, const cairo_matrix_t&, double) const override {
        return graphics_.empty();  // drawn from vectors, which are not kept
    }
    std::uint64_t version() const override { return graphics_.version(); }

private:
    const runtime::Graphics& graphics_;
};

class BitmapContent final : public Content {
public:
    explicit BitmapContent(runtime::Bitmap& bitmap) : Content(bitmap), bitmap_(bitmap) {}

    void draw(cairo_t* cr, ContentCaches& caches, double alpha) const override {
        caches.bitmaps.draw(cr, bitmap_, alpha);
    }
    std::uint64_t look(ContentCaches& caches, const runtime::Matrix& m,
                       double alpha) const override {
        return caches.bitmaps.look(bitmap_, toCairo(m), alpha);
    }
    bool freeze(FrozenStage&, ArtCache&, const cairo_matrix_t&, double) const override {
        return !bitmap_.bitmapData() || bitmap_.bitmapData()->empty();
    }
    std::uint64_t version() const override {
        const auto& data = bitmap_.bitmapData();
        return data ? mixLook(reinterpret_cast<std::uintptr_t>(data.get()), data->version()) : 0;
    }

private:
    const runtime::Bitmap& bitmap_;
};

}  // namespace

std::unique_ptr<Content> Content::make(runtime::DisplayObject& o) {
    if (auto* drawing = dynamic_cast<Drawable*>(&o))
        return std::make_unique<DrawingContent>(o, *drawing);
    if (auto* shape = dynamic_cast<runtime::Shape*>(&o))
        return std::make_unique<VectorContent>(o, shape->graphics());
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(&o))
        return std::make_unique<VectorContent>(o, sprite->graphics());
    if (auto* bitmap = dynamic_cast<runtime::Bitmap*>(&o))
        return std::make_unique<BitmapContent>(*bitmap);
    return nullptr;
}

}  // namespace fp::render
