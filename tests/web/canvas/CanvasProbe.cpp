// The browser's drawing primitives on their own, for the browser tests: each function draws
// one case of CanvasCases.hpp through the canvas bridge onto a new surface and gives its id,
// for the page to compare with the desktop's reference of the same case.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "CanvasCases.hpp"
#include "FrameCases.hpp"
#include "platform/web/canvas/CanvasDrawing.hpp"
#include "platform/web/canvas/CanvasGraphics.hpp"
#include "platform/web/canvas/CanvasMask.hpp"
#include "platform/web/canvas/CanvasSurface.hpp"
#include "platform/web/canvas/CanvasText.hpp"
#include "platform/web/render/WebArt.hpp"
#include "platform/web/render/WebArtCache.hpp"
#include "platform/web/render/WebHitTest.hpp"
#include "platform/web/render/WebRenderer.hpp"
#include "platform/web/render/WebText.hpp"

using namespace fp;
using namespace fp::platform::web::canvas;

namespace {

std::map<int, CanvasSurface> kept;

int keep(CanvasSurface surface) {
    const int id = surface.id();
    kept.emplace(id, std::move(surface));
    return id;
}

char* copied(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

const runtime::Matrix kShown{canvascases::kShown.scaleX(), 0, 0,
                             canvascases::kShown.scaleY(), 0, 0};

CanvasSurface shownBox(double width, double height) {
    return CanvasSurface(static_cast<int>(std::ceil(width * kShown.a)),
                         static_cast<int>(std::ceil(height * kShown.d)));
}

std::string rects(const std::vector<runtime::Rect>& list) {
    std::string out = "[";
    for (const runtime::Rect& r : list) {
        if (out.size() > 1) out += ",";
        char one[160];
        std::snprintf(one, sizeof one, "[%.17g,%.17g,%.17g,%.17g]", r.x, r.y, r.width, r.height);
        out += one;
    }
    return out + "]";
}

std::string lastChanged = "[]";

}  // namespace

extern "C" {

// A drawing's raster at (scaleX, scaleY); -1 when the page has not decoded it.
EMSCRIPTEN_KEEPALIVE int probe_art(const char* drawing, double scaleX, double scaleY) {
    const auto art = CanvasDrawing::named(drawing);
    return art ? keep(art->rasterise(scaleX, scaleY)) : -1;
}

EMSCRIPTEN_KEEPALIVE int probe_shape(int i) {
    const auto& shape = canvascases::kShapes.at(static_cast<std::size_t>(i));
    runtime::Graphics g;
    shape.draw(g);
    CanvasSurface target = shownBox(shape.width, shape.height);
    paintGraphics(target, g, kShown, 1);
    return keep(std::move(target));
}

EMSCRIPTEN_KEEPALIVE int probe_text(int i) {
    const auto& t = canvascases::kTexts.at(static_cast<std::size_t>(i));
    CanvasSurface target = shownBox(t.width, t.height);
    runtime::Matrix at = kShown;
    at.tx = canvascases::kTextMargin * kShown.a;
    at.ty = canvascases::kTextMargin * kShown.d;
    drawText(target, std::string(t.text), t.style, at, 1);
    return keep(std::move(target));
}

// "WIDTH HEIGHT" of a text case's box, as measured.
EMSCRIPTEN_KEEPALIVE char* probe_text_size(int i) {
    const auto& t = canvascases::kTexts.at(static_cast<std::size_t>(i));
    const TextSize size = measureText(std::string(t.text), t.style);
    return copied(std::to_string(size.width) + " " + std::to_string(size.height));
}

// The revealed art; probe_changed() then gives the parts each call said it changed.
EMSCRIPTEN_KEEPALIVE int probe_reveal(int i) {
    const auto& reveal = canvascases::kReveals.at(static_cast<std::size_t>(i));
    const auto art = CanvasDrawing::named("/assets/" + std::string(reveal.drawing));
    if (!art) return -1;
    CanvasMask mask(art->width(), art->height(), kShown.a, kShown.d);
    std::vector<runtime::Rect> changed;
    for (const auto& s : reveal.segments)
        changed.push_back(mask.stampSegment(s.from, s.to, s.width));
    for (const double fill : reveal.fills) {
        runtime::Rect parts[CanvasMask::kFillParts];
        const std::size_t count = mask.fillFrom(reveal.fillCentre, fill, parts);
        changed.insert(changed.end(), parts, parts + count);
    }
    lastChanged = rects(changed);
    const CanvasSurface raster = art->rasterise(kShown.a, kShown.d);
    CanvasSurface into(raster.width(), raster.height());
    mask.reveal(raster, into);
    return keep(std::move(into));
}

EMSCRIPTEN_KEEPALIVE char* probe_changed() {
    return copied(lastChanged);
}

EMSCRIPTEN_KEEPALIVE int probe_bitmap(int i) {
    const auto& shown = canvascases::kBitmapShown.at(static_cast<std::size_t>(i));
    const CanvasSurface bitmap = CanvasSurface::ofBitmap(canvascases::bitmap());
    CanvasSurface target(canvascases::kBitmapBoxWidth, canvascases::kBitmapBoxHeight);
    target.blit(bitmap, {{shown.a, 0, 0, shown.d, shown.tx, shown.ty}, 1, 1, false}, 1);
    return keep(std::move(target));
}

// A raster blitted onto the screen through `place`, clipped to one rectangle; gives the
// screen's id (0).
EMSCRIPTEN_KEEPALIVE int probe_blit_to_screen(int raster, double scale, int fine, double a,
                                              double d, double tx, double ty, int clipX, int clipY,
                                              int clipW, int clipH, double alpha) {
    CanvasSurface screen = CanvasSurface::screen();
    screen.clear({0, 0, screen.width(), screen.height()});
    const CanvasRect clip{clipX, clipY, clipW, clipH};
    screen.blit(kept.at(raster), {{a, 0, 0, d, tx, ty}, scale, scale, fine != 0}, alpha,
                {&clip, 1});
    return screen.id();
}

// "WIDTH HEIGHT" of the screen's pixels.
EMSCRIPTEN_KEEPALIVE char* probe_screen_size() {
    const CanvasSurface screen = CanvasSurface::screen();
    return copied(std::to_string(screen.width()) + " " + std::to_string(screen.height()));
}

// A region of a surface read back: its pixels (premultiplied ARGB words) into `into`, and
// its PNG's bytes into a new buffer whose address is returned (its size in *size).
EMSCRIPTEN_KEEPALIVE std::uint8_t* probe_read_back(int id, int x, int y, int w, int h,
                                                   std::uint32_t* into, int* size) {
    const CanvasSurface* surface = id == 0 ? nullptr : &kept.at(id);
    const CanvasSurface screen = CanvasSurface::screen();
    const CanvasSurface& from = surface ? *surface : screen;
    const runtime::BitmapData pixels = from.readPixels({x, y, w, h});
    std::memcpy(into, pixels.pixels().data(), pixels.pixels().size() * 4);
    const std::vector<std::uint8_t> png = from.png({x, y, w, h});
    auto* out = static_cast<std::uint8_t*>(std::malloc(png.size()));
    std::memcpy(out, png.data(), png.size());
    *size = static_cast<int>(png.size());
    return out;
}

// The frames' stage drawn by the canvas renderer, a frame after each change; gives the last
// frame's surface. probe_changed() then gives each frame's drawn share of the screen, and
// probe_frames_whole() the renderer's whole drawing of the last state.
int framesWhole = -1;

EMSCRIPTEN_KEEPALIVE int probe_frames() {
    render::TextMaker::install(std::make_shared<platform::web::WebTextMaker>());
    framecases::Scene scene = framecases::build();
    platform::web::WebRenderer renderer;
    CanvasSurface screen(framecases::kWidth, framecases::kHeight);
    std::string shares = "[";
    for (int step = -1; step < framecases::kSteps; ++step) {
        if (step >= 0) framecases::change(scene, step);
        double area = 0;
        for (const auto& r : renderer.renderFrame(*scene.stage, screen))
            area += double(r.width) * r.height;
        if (shares.size() > 1) shares += ",";
        shares += std::to_string(area / (framecases::kWidth * framecases::kHeight));
    }
    lastChanged = shares + "]";
    framesWhole = keep(renderer.drawWhole(*scene.stage, framecases::kWidth, framecases::kHeight));
    return keep(std::move(screen));
}

EMSCRIPTEN_KEEPALIVE int probe_frames_whole() {
    return framesWhole;
}

// Whether a drawing placed as art counts a pointer at its point (x, y): 1 or 0; -1 when the
// page has not decoded it.
EMSCRIPTEN_KEEPALIVE int probe_hit(const char* drawing, double x, double y) {
    auto art = CanvasDrawing::named(drawing);
    if (!art) return -1;
    static platform::web::WebArtCache cache;
    return platform::web::WebHitTest::painted(platform::web::WebArt(art), {x, y}, cache) ? 1 : 0;
}

// A drawing rastered at `count` scales from 0.5 up in a cache of `budget` bytes: "BYTES
// MOST LAST FIRST", the bytes it keeps, the most it ever kept, and how many rasters asking
// again for the last and then for the first scale made (0 when still kept).
EMSCRIPTEN_KEEPALIVE char* probe_art_budget(const char* drawing, int budget, int count) {
    const auto art = CanvasDrawing::named(drawing);
    if (!art) return copied("");
    platform::web::WebArtCache cache;
    cache.setBudget(static_cast<std::size_t>(budget));
    const auto at = [](int i) {
        const double s = 0.5 + 0.1 * i;
        return runtime::Matrix{s, 0, 0, s, 0, 0};
    };
    std::size_t most = 0;
    for (int i = 0; i < count; ++i) {
        cache.raster(*art, at(i));
        most = std::max(most, cache.bytes());
    }
    std::uint64_t before = cache.rasterisations();
    cache.raster(*art, at(count - 1));
    const std::uint64_t last = cache.rasterisations() - before;
    before = cache.rasterisations();
    cache.raster(*art, at(0));
    const std::uint64_t first = cache.rasterisations() - before;
    return copied(std::to_string(cache.bytes()) + " " + std::to_string(most) + " " +
                  std::to_string(last) + " " + std::to_string(first));
}

EMSCRIPTEN_KEEPALIVE void probe_release() {
    kept.clear();
}

}  // extern "C"

int main() {
    return 0;
}
