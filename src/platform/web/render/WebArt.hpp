#pragma once
// One SVG drawing on the display list in the browser, its top-left corner at the object's
// origin, drawn from the art cache's rasters (WebArtCache). Not interactive.

#include <optional>

#include "platform/web/canvas/CanvasDrawing.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::platform::web {

class WebArt final : public runtime::DisplayObject {
public:
    explicit WebArt(std::optional<canvas::CanvasDrawing> drawing) : drawing_(std::move(drawing)) {}

    // What it draws; none for a drawing the page did not decode.
    const canvas::CanvasDrawing* drawing() const { return drawing_ ? &*drawing_ : nullptr; }

    runtime::Rect contentBounds() const override {
        return drawing_ ? runtime::Rect{0, 0, drawing_->width(), drawing_->height()}
                        : runtime::Rect{};
    }
    std::string_view kindName() const override { return "Shape"; }

private:
    std::optional<canvas::CanvasDrawing> drawing_;
};

}  // namespace fp::platform::web
