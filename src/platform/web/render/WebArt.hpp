#pragma once
// One SVG drawing on the display list in the browser, its top-left corner at the object's
// origin, drawn from the art cache's rasters (WebArtCache). Not interactive. An outline
// takes the drawing's place and size but draws nothing: the browser's stand-in for the
// drawings it does not draw yet (the reveal and the progress bar).

#include <optional>

#include "platform/web/canvas/CanvasDrawing.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::platform::web {

class WebArt final : public runtime::DisplayObject {
public:
    WebArt(std::optional<canvas::CanvasDrawing> drawing, bool drawn)
        : drawing_(std::move(drawing)), drawn_(drawn) {}

    // What it draws; none for an outline or a drawing the page did not decode.
    const canvas::CanvasDrawing* drawing() const {
        return drawn_ && drawing_ ? &*drawing_ : nullptr;
    }

    runtime::Rect contentBounds() const override {
        return drawing_ ? runtime::Rect{0, 0, drawing_->width(), drawing_->height()}
                        : runtime::Rect{};
    }
    std::string_view kindName() const override { return "Shape"; }

private:
    std::optional<canvas::CanvasDrawing> drawing_;
    bool drawn_;
};

}  // namespace fp::platform::web
