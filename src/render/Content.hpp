#pragma once
// What a display object draws itself, told apart by kind in this one place: a drawing that
// draws itself (SVG art, reveal, progress, text: a Drawable), vector graphics (a Shape's or
// a Sprite's), a bitmap, or nothing of its own (a container). Everything that draws, digests,
// freezes or hit-tests content asks this instead of casting.

#include "render/Drawable.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Graphics.hpp"

namespace fp::render {

struct Content {
    const Drawable* drawing = nullptr;
    const runtime::Graphics* vectors = nullptr;  // none when the graphics are empty
    const runtime::Bitmap* bitmap = nullptr;     // none without pixels

    static Content of(const runtime::DisplayObject& o);
    bool none() const { return !drawing && !vectors && !bitmap; }
};

}  // namespace fp::render
