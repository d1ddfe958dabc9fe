#include "platform/web/render/WebArtCache.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "render/Look.hpp"
#include "render/OpaqueMiddle.hpp"
#include "render/RasterStepRules.hpp"

namespace fp::platform::web {

namespace steps = fp::render::RasterSteps;

namespace {

constexpr double kUniformCrumb = 1e-9;
constexpr double kMaxRasterPixels = 6000.0 * 6000.0;

}  // namespace

void WebArtCache::setBaseScale(double scaleX, double scaleY) {
    scaleX = std::abs(scaleX);
    scaleY = std::abs(scaleY);
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX < 1e-6 || scaleY < 1e-6) return;
    if (scaleX == baseX_ && scaleY == baseY_) return;
    rasters_.clear();
    bytes_ = 0;
    baseX_ = scaleX;
    baseY_ = scaleY;
}

void WebArtCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    if (bytes_ > budget_) evictOverBudget();
}

// The newest raster stays, and erasing before it in its drawing's list keeps it last there.
void WebArtCache::evictOverBudget() {
    while (bytes_ > budget_) {
        std::vector<Entry>* from = nullptr;
        std::size_t oldest = 0;
        for (auto& [name, entries] : rasters_)
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (entries[i].lastUse != useClock_ &&
                    (!from || entries[i].lastUse < (*from)[oldest].lastUse)) {
                    from = &entries;
                    oldest = i;
                }
        if (!from) return;
        bytes_ -= (*from)[oldest].bytes;
        from->erase(from->begin() + static_cast<std::ptrdiff_t>(oldest));
    }
}

WebArtCache::Entry* WebArtCache::rasterFor(const canvas::CanvasDrawing& drawing, double sx,
                                           double sy) {
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx < 1e-6 || sy < 1e-6) return nullptr;
    if (drawing.width() * sx * drawing.height() * sy > kMaxRasterPixels) return nullptr;
    const double step = steps::stepFor(std::max(drawing.width() * sx, drawing.height() * sy));
    // A drawing asked at one scale on both axes is made so, both axes stepping together.
    const bool uniform = baseX_ != baseY_ && std::abs(sx - sy) <= kUniformCrumb * std::max(sx, sy);
    const long bx = steps::bucketOf(sx, baseX_, step);
    const long by = uniform ? bx : steps::bucketOf(sy, baseY_, step);
    std::vector<Entry>& entries = rasters_[drawing.name()];
    for (Entry& e : entries) {
        if (e.step == step && e.bucketX == bx && e.bucketY == by && e.uniform == uniform) {
            e.lastUse = ++useClock_;
            return &e;
        }
    }
    const bool fine = steps::fine(step);
    const auto ofKind = [fine](const Entry& e) { return steps::fine(e.step) == fine; };
    if (static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), ofKind)) >=
        (fine ? kFineRastersPerArt : kRastersPerArt)) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (ofKind(*it) && (oldest == entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        bytes_ -= oldest->bytes;
        entries.erase(oldest);
    }
    const double scaleX = steps::scaleOf(bx, baseX_, step);
    const double scaleY = uniform ? scaleX : steps::scaleOf(by, baseY_, step);
    ++rasterisations_;
    // As the page sizes the raster: at least a pixel each way.
    const std::size_t bytes = 4 * std::size_t(std::max(1.0, std::ceil(drawing.width() * scaleX))) *
                              std::size_t(std::max(1.0, std::ceil(drawing.height() * scaleY)));
    entries.push_back({step, bx, by, uniform, scaleX, scaleY, drawing.rasterise(scaleX, scaleY),
                       ++useClock_, bytes});
    bytes_ += bytes;
    if (bytes_ > budget_) evictOverBudget();
    return &entries.back();
}

WebArtCache::Entry* WebArtCache::rasterFor(const canvas::CanvasDrawing& drawing,
                                           const runtime::Matrix& m) {
    // The drawing's scale on the device: the lengths of the transformed unit axes.
    return rasterFor(drawing, std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

WebArtCache::Raster WebArtCache::raster(const canvas::CanvasDrawing& drawing,
                                        const runtime::Matrix& m) {
    const Entry* e = rasterFor(drawing, m);
    if (!e) return {};
    return {&e->raster, e->scaleX, e->scaleY, steps::fine(e->step)};
}

std::uint64_t WebArtCache::look(const canvas::CanvasDrawing& drawing, const runtime::Matrix& m,
                                double alpha) {
    if (!(alpha > 0)) return fp::render::kBlankLook;
    const Entry* e = rasterFor(drawing, m);
    if (!e || !steps::copiedWhole(m, e->scaleX, e->scaleY, steps::fine(e->step)))
        return fp::render::kUnknownLook;
    // The drawing and its step name the raster's pixels, whichever raster object holds them.
    return fp::render::copiedRasterLook(std::hash<std::string_view>{}(drawing.name()), e->scaleX,
                                        e->scaleY, m.tx, m.ty, alpha);
}

fp::render::PixelRect WebArtCache::cover(const canvas::CanvasDrawing& drawing,
                                         const runtime::Matrix& m, double alpha) {
    if (alpha < 1) return {};
    Entry* e = rasterFor(drawing, m);
    if (!e || !steps::fine(e->step) || !steps::copiedWhole(m, e->scaleX, e->scaleY, true))
        return {};
    if (!e->opaque) {
        const runtime::BitmapData pixels =
            e->raster.readPixels({0, 0, e->raster.width(), e->raster.height()});
        const auto& p = pixels.pixels();
        const int w = pixels.width();
        e->opaque = fp::render::opaqueMiddle(pixels.width(), pixels.height(), [&](int x, int y) {
            return (p[std::size_t(y) * std::size_t(w) + std::size_t(x)] >> 24) == 255;
        });
    }
    // Where the page lays a copied raster (its Math.round).
    fp::render::PixelRect c = *e->opaque;
    c.x += static_cast<int>(std::floor(m.tx + 0.5));
    c.y += static_cast<int>(std::floor(m.ty + 0.5));
    return c;
}

void WebArtCache::draw(canvas::CanvasSurface& target, const canvas::CanvasDrawing& drawing,
                       const runtime::Matrix& m, double alpha,
                       std::span<const canvas::CanvasRect> clips) {
    if (!(alpha > 0)) return;
    const Raster r = raster(drawing, m);
    if (r.surface) target.blit(*r.surface, r.at(m), alpha, clips);
}

}  // namespace fp::platform::web

namespace fp::platform::web {

int WebArtCache::alphaAt(const canvas::CanvasDrawing& drawing, double x, double y) {
    if (!(x >= 0) || !(y >= 0) || x >= drawing.width() || y >= drawing.height()) return 0;
    const Entry* newest = nullptr;
    if (auto it = rasters_.find(drawing.name()); it != rasters_.end())
        for (const Entry& e : it->second)
            if (!newest || e.lastUse > newest->lastUse) newest = &e;
    if (!newest) newest = rasterFor(drawing, 1, 1);
    if (!newest) return 255;  // too large to rasterise: count the whole box
    const runtime::BitmapData pixel = newest->raster.readPixels(
        {static_cast<int>(x * newest->scaleX), static_cast<int>(y * newest->scaleY), 1, 1});
    return pixel.empty() ? 0 : static_cast<int>(pixel.pixels()[0] >> 24);
}

}  // namespace fp::platform::web
