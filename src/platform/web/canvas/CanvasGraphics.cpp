#include "platform/web/canvas/CanvasGraphics.hpp"

#include <emscripten.h>

#include <vector>

namespace fp::platform::web::canvas {
namespace {

// Nine numbers a command, as the page reads them: kind, v[0..5], colour, alpha.
constexpr int kPerCommand = 9;

// clang-format off
EM_JS(void, fp_canvas_graphics, (int target, const double* commands, int count, const double* m,
                                 double alpha, const int* rects, int rectCount), {
    facepaintCanvas.paintGraphics(target, HEAPF64.slice(commands >> 3, (commands >> 3) + count * 9),
                                  HEAPF64.slice(m >> 3, (m >> 3) + 6), alpha,
                                  HEAP32.slice(rects >> 2, (rects >> 2) + rectCount * 4));
});
// clang-format on

}  // namespace

void paintGraphics(CanvasSurface& target, const runtime::Graphics& g, const runtime::Matrix& m,
                   double alpha, std::span<const CanvasRect> clips) {
    if (g.empty() || !(alpha > 0)) return;
    std::vector<double> flat;
    flat.reserve(g.commands().size() * kPerCommand);
    for (const runtime::GraphicsCommand& c : g.commands()) {
        flat.push_back(static_cast<double>(static_cast<int>(c.kind)));
        flat.insert(flat.end(), c.v, c.v + 6);
        flat.push_back(static_cast<double>(c.color & 0xFFFFFF));
        flat.push_back(c.alpha);
    }
    const double matrix[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    fp_canvas_graphics(target.id(), flat.data(), static_cast<int>(g.commands().size()), matrix,
                       std::min(alpha, 1.0), reinterpret_cast<const int*>(clips.data()),
                       static_cast<int>(clips.size()));
}

}  // namespace fp::platform::web::canvas
