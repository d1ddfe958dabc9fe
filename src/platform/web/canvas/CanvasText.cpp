#include "platform/web/canvas/CanvasText.hpp"

#include <emscripten.h>

#include <cmath>

namespace fp::platform::web::canvas {
namespace {

// clang-format off
EM_JS(void, fp_text_measure, (const char* text, double size, int bold, double wrap, int centred,
                              double* out), {
    const box = facepaintCanvas.measureText(UTF8ToString(text), size, bold !== 0, wrap, centred !== 0);
    HEAPF64[out >> 3] = box[0];
    HEAPF64[(out >> 3) + 1] = box[1];
});
EM_JS(void, fp_text_draw, (int target, const char* text, double size, int rgb, int bold, double wrap,
                           int centred, const double* m, double alpha, const int* rects, int count), {
    facepaintCanvas.drawText(target, UTF8ToString(text), size, rgb, bold !== 0, wrap, centred !== 0,
                             HEAPF64.slice(m >> 3, (m >> 3) + 6), alpha,
                             HEAP32.slice(rects >> 2, (rects >> 2) + count * 4));
});
// clang-format on

// As the desktop's text graphic takes a style: sizes below 1 and odd widths fall back.
render::TextStyle sane(render::TextStyle style) {
    if (!std::isfinite(style.size) || style.size < 1) style.size = 32;
    if (!std::isfinite(style.wrapWidth) || style.wrapWidth < 0) style.wrapWidth = 0;
    style.rgb &= 0xFFFFFF;
    return style;
}

}  // namespace

TextSize measureText(const std::string& text, const render::TextStyle& style) {
    const render::TextStyle s = sane(style);
    double out[2] = {0, 0};
    fp_text_measure(text.c_str(), s.size, s.bold, s.wrapWidth, s.centred, out);
    return {out[0], out[1]};
}

void drawText(CanvasSurface& target, const std::string& text, const render::TextStyle& style,
              const runtime::Matrix& m, double alpha, std::span<const CanvasRect> clips) {
    if (text.empty() || !(alpha > 0)) return;
    const render::TextStyle s = sane(style);
    const double matrix[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    fp_text_draw(target.id(), text.c_str(), s.size, static_cast<int>(s.rgb), s.bold, s.wrapWidth,
                 s.centred, matrix, std::min(alpha, 1.0),
                 reinterpret_cast<const int*>(clips.data()), static_cast<int>(clips.size()));
}

}  // namespace fp::platform::web::canvas
