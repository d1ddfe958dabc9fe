#include "render/Content.hpp"

#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

namespace fp::render {

Content Content::of(const runtime::DisplayObject& o) {
    Content c;
    const runtime::Graphics* graphics = nullptr;
    if ((c.drawing = dynamic_cast<const Drawable*>(&o))) return c;
    if (auto* shape = dynamic_cast<const runtime::Shape*>(&o)) {
        graphics = &shape->graphics();
    } else if (auto* sprite = dynamic_cast<const runtime::Sprite*>(&o)) {
        graphics = &sprite->graphics();
    } else if (auto* bitmap = dynamic_cast<const runtime::Bitmap*>(&o)) {
        if (bitmap->bitmapData() && !bitmap->bitmapData()->empty()) c.bitmap = bitmap;
        return c;
    }
    if (graphics && !graphics->empty()) c.vectors = graphics;
    return c;
}

}  // namespace fp::render
