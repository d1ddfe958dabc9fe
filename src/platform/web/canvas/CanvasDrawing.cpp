#include "platform/web/canvas/CanvasDrawing.hpp"

#include <emscripten.h>

namespace fp::platform::web::canvas {
namespace {

// clang-format off
EM_JS(int, fp_drawing_size, (const char* name, double* size), {
    const s = facepaintCanvas.drawingSize(UTF8ToString(name));
    if (!s) return 0;
    HEAPF64[size >> 3] = s[0];
    HEAPF64[(size >> 3) + 1] = s[1];
    return 1;
});
EM_JS(int, fp_drawings_undecoded, (), { return facepaintCanvas.undecoded() ? 1 : 0; });
EM_JS(int, fp_drawing_decoded, (const char* name), {
    return facepaintCanvas.isDecoded(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(int, fp_drawing_rasterise, (const char* name, double scaleX, double scaleY), {
    return facepaintCanvas.rasterise(UTF8ToString(name), scaleX, scaleY);
});
// clang-format on

}  // namespace

std::optional<CanvasDrawing> CanvasDrawing::named(const std::string& path) {
    double size[2] = {0, 0};
    if (!fp_drawing_size(path.c_str(), size)) return std::nullopt;
    return CanvasDrawing(path, size[0], size[1]);
}

bool CanvasDrawing::someUndecoded() {
    return fp_drawings_undecoded() != 0;
}

bool CanvasDrawing::decoded() const {
    return fp_drawing_decoded(name_.c_str()) != 0;
}

CanvasSurface CanvasDrawing::rasterise(double scaleX, double scaleY) const {
    const int id = fp_drawing_rasterise(name_.c_str(), scaleX, scaleY);
    if (id < 0) return CanvasSurface(1, 1);  // not known: an empty raster
    return CanvasSurface::adopt(id);
}

}  // namespace fp::platform::web::canvas
