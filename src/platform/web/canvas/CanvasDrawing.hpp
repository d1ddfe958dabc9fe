#pragma once
// An SVG drawing as the page knows it (its size from the start, an image made once from the
// file's bytes when decoded), named by its path in the program's files ("/assets/art/...svg").
// Its top-left corner is the drawing's (0,0) and it covers width() x height() units. Main
// thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/web/canvas/CanvasSurface.hpp"

namespace fp::platform::web::canvas {

class CanvasDrawing {
public:
    // The drawing of that file; none when the page does not know it (it is no SVG drawing of
    // the assets, or its size cannot be told).
    static std::optional<CanvasDrawing> named(const std::string& path);

    // Whether some drawing the page knows is not decoded yet.
    static bool someUndecoded();
    // Whether this one is decoded; one that is not is decoded before those the page decodes
    // meanwhile.
    bool decoded() const;

    const std::string& name() const { return name_; }
    double width() const { return width_; }
    double height() const { return height_; }

    // A raster of the whole drawing at (scaleX, scaleY) device pixels per unit, as the art
    // cache makes one: ceil(width * scaleX) x ceil(height * scaleY) pixels, drawing point
    // (x, y) at pixel (x * scaleX, y * scaleY). Drawn at once when decoded(), else as soon as
    // the page has decoded it (clear until then).
    CanvasSurface rasterise(double scaleX, double scaleY) const;

private:
    CanvasDrawing(std::string name, double width, double height)
        : name_(std::move(name)), width_(width), height_(height) {}
    std::string name_;
    double width_ = 0, height_ = 0;
};

}  // namespace fp::platform::web::canvas
