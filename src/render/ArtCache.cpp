#include "render/ArtCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "render/Look.hpp"
#include "render/OpaqueMiddle.hpp"

namespace fp::render {

namespace {

using RasterSteps::bucketOf;
using RasterSteps::scaleOf;

// Whether a raster made as `from` is drawn through `m` at its own scale, on whole pixels.
bool copiedWhole(const cairo_matrix_t& m, const ArtCache::Raster& from) {
    return RasterSteps::copiedWhole(m, from.scaleX, from.scaleY, from.fine);
}

// Relative difference between two scales that still counts as one (rounding crumbs).
constexpr double kUniformCrumb = 1e-9;

// The biggest rectangle of fully opaque pixels from the middle (render/OpaqueMiddle.hpp).
// Made with every fine raster, so it reads the pixels straight from memory.
ArtCache::Cover opaqueInside(const Image& image) {
    cairo_surface_flush(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    if (!data) return {};
    const int stride = image.stride();
    const PixelRect r = opaqueMiddle(image.width(), image.height(), [&](int x, int y) {
        std::uint32_t pixel;
        std::memcpy(&pixel, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
        return (pixel >> 24) == 255;
    });
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

ArtCache::ArtCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

ArtCache::Entry* ArtCache::find(Slot& slot, double step, long bx, long by, bool uniform) {
    for (Entry& e : slot.entries) {
        if (e.step == step && e.bucketX == bx && e.bucketY == by && e.uniform == uniform)
            return &e;
    }
    return nullptr;
}

ArtCache::Entry& ArtCache::make(Slot& slot, double step, long bx, long by, bool uniform) {
    const bool fine = step != kTolerance;
    const auto ofKind = [fine](const Entry& e) { return (e.step != kTolerance) == fine; };
    const SvgArt& art = *slot.art;
    const double sx = scaleOf(bx, baseX_, step);
    const double sy = uniform ? sx : scaleOf(by, baseY_, step);
    int w = std::max(1, static_cast<int>(std::ceil(art.width() * sx)));
    int h = std::max(1, static_cast<int>(std::ceil(art.height() * sy)));
    std::size_t kindBytes = std::size_t(w) * std::size_t(h) * 4;
    for (const Entry& e : slot.entries)
        if (ofKind(e)) kindBytes += static_cast<std::size_t>(e.image.stride()) * e.image.height();
    const bool roomy = fine && kindBytes <= kFineBytesPerArt;
    if (!roomy && std::count_if(slot.entries.begin(), slot.entries.end(), ofKind) >=
                      (fine ? kFineRastersPerArt : kRastersPerArt)) {
        auto oldest = slot.entries.end();
        for (auto it = slot.entries.begin(); it != slot.entries.end(); ++it)
            if (ofKind(*it) && (oldest == slot.entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        bytes_ -= static_cast<std::size_t>(oldest->image.stride()) * oldest->image.height();
        slot.entries.erase(oldest);
    }
    Entry entry{step, bx, by, uniform, sx, sy, Image(w, h), 0, {}};
    if (!entry.image.empty()) {
        cairo_t* cr = cairo_create(entry.image.surface());
        cairo_scale(cr, sx, sy);
        art.draw(cr);
        cairo_destroy(cr);
        bytes_ += static_cast<std::size_t>(entry.image.stride()) * entry.image.height();
        if (fine) entry.opaque = opaqueInside(entry.image);
    }
    ++rasterisations_;
    slot.entries.push_back(std::move(entry));
    return slot.entries.back();
}

ArtCache::Plan ArtCache::plan(const SvgArt* art, double scaleX, double scaleY) const {
    Plan p;
    const double sx = std::abs(scaleX), sy = std::abs(scaleY);
    if (!art || !std::isfinite(sx) || !std::isfinite(sy) || sx < 1e-6 || sy < 1e-6) return p;
    p.scaleX = sx;
    p.scaleY = sy;
    if (art->width() * sx * art->height() * sy > static_cast<double>(kMaxRasterPixels)) {
        p.kind = Plan::Vectors;
        return p;
    }
    p.kind = Plan::Rastered;
    p.step = RasterSteps::centredStepFor(std::max(art->width() * sx, art->height() * sy));
    // A drawing asked at one scale on both axes (a round button kept round on a stretched
    // screen) is made so, both axes stepping together: counted from two bases, the steps of
    // one swing would fall in twice as many pairs.
    p.uniform = baseX_ != baseY_ && std::abs(sx - sy) <= kUniformCrumb * std::max(sx, sy);
    p.bucketX = bucketOf(sx, baseX_, p.step);
    p.bucketY = p.uniform ? p.bucketX : bucketOf(sy, baseY_, p.step);
    p.scaleX = scaleOf(p.bucketX, baseX_, p.step);
    p.scaleY = p.uniform ? p.scaleX : scaleOf(p.bucketY, baseY_, p.step);
    return p;
}

ArtCache::Raster ArtCache::raster(const std::shared_ptr<SvgArt>& art, double scaleX,
                                  double scaleY) {
    const Plan p = plan(art.get(), scaleX, scaleY);
    if (p.kind == Plan::Nothing) return {};
    if (p.kind == Plan::Vectors) return {nullptr, p.scaleX, p.scaleY, false, {}};
    Slot& slot = slots_[art.get()];
    if (!slot.art) slot.art = art;
    Entry* entry = find(slot, p.step, p.bucketX, p.bucketY, p.uniform);
    if (entry) entry->forHits = false;
    if (!entry) {
        dropHitRasters(slot);
        make(slot, p.step, p.bucketX, p.bucketY, p.uniform).lastUse = ++useClock_;
        if (bytes_ > budget_) evictOverBudget();
        // eviction never drops the entry just used: re-find it
        entry = find(slot, p.step, p.bucketX, p.bucketY, p.uniform);
        if (!entry) return {nullptr, std::abs(scaleX), std::abs(scaleY), false, {}};
    }
    entry->lastUse = ++useClock_;
    return rasterOf(slot, *entry);
}

ArtCache::Raster ArtCache::rasterOf(const Slot& slot, const Entry& e) {
    Raster r{e.image.empty() ? nullptr : &e.image, e.scaleX, e.scaleY, e.step != kTolerance,
             e.opaque};
    if (centred(e.step)) {
        r.middleX = slot.art->width() / 2;
        r.middleY = slot.art->height() / 2;
    }
    return r;
}

// A hit test's raster at the drawing's own size is of no use once the drawing has one of
// its own on the screen: hit tests read that one instead.
void ArtCache::dropHitRasters(Slot& slot) {
    std::erase_if(slot.entries, [this](const Entry& e) {
        if (!e.forHits) return false;
        bytes_ -= static_cast<std::size_t>(e.image.stride()) * e.image.height();
        return true;
    });
}

void ArtCache::evictOverBudget() {
    while (bytes_ > budget_) {
        Slot* victimSlot = nullptr;
        std::size_t victim = 0;
        bool turned = false;
        std::uint64_t oldest = useClock_;
        const auto consider = [&](Slot& slot, const auto& rasters, bool areTurned) {
            for (std::size_t i = 0; i < rasters.size(); ++i) {
                if (rasters[i].lastUse < oldest) {
                    oldest = rasters[i].lastUse;
                    victimSlot = &slot;
                    victim = i;
                    turned = areTurned;
                }
            }
        };
        for (auto& [key, slot] : slots_) {
            consider(slot, slot.entries, false);
            consider(slot, slot.turned, true);
        }
        if (!victimSlot) return;  // only the newest raster is left
        const Image& image =
            turned ? victimSlot->turned[victim].image : victimSlot->entries[victim].image;
        bytes_ -= static_cast<std::size_t>(image.stride()) * image.height();
        if (turned)
            victimSlot->turned.erase(victimSlot->turned.begin() + static_cast<long>(victim));
        else
            victimSlot->entries.erase(victimSlot->entries.begin() + static_cast<long>(victim));
    }
}

int ArtCache::alphaAt(const std::shared_ptr<SvgArt>& art, double x, double y) {
    if (!art || !(x >= 0) || !(y >= 0) || x >= art->width() || y >= art->height()) return 0;
    Raster r;
    auto it = slots_.find(art.get());
    if (it != slots_.end() && !it->second.entries.empty()) {
        auto newest =
            std::max_element(it->second.entries.begin(), it->second.entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        r = rasterOf(it->second, *newest);
    } else {
        r = raster(art, 1.0, 1.0);
        Slot& slot = slots_[art.get()];
        if (slot.entries.size() == 1) slot.entries.front().forHits = true;
    }
    if (!r.image) return 255;  // too large to rasterise: count the whole box
    return r.image->alpha(static_cast<int>(x * r.scaleX), static_cast<int>(y * r.scaleY));
}

ArtCache::Raster ArtCache::rasterAt(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m) {
    // Effective scale of the drawing on the device: the lengths of the transformed unit axes.
    return raster(art, std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
}

void ArtCache::draw(cairo_t* cr, const std::shared_ptr<SvgArt>& art, double alpha) {
    if (!art || !(alpha > 0)) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_matrix_t at;
    if (const Image* turned = turnedRaster(art, m, at)) {
        cairo_save(cr);
        cairo_set_matrix(cr, &at);
        paintRaster(cr, turned->surface(), Raster{}, alpha);
        cairo_restore(cr);
        return;
    }
    Raster r = rasterAt(art, m);
    if (r.scaleX <= 0 || r.scaleY <= 0) return;
    if (!r.image) {
        // Too large for a raster at this scale: draw the vectors straight through.
        cairo_save(cr);
        if (alpha < 1.0) cairo_push_group(cr);
        art->draw(cr);
        if (alpha < 1.0) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
        return;
    }
    paintRaster(cr, r.image->surface(), r, alpha);
}

const Image* ArtCache::turnedRaster(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m,
                                    cairo_matrix_t& at) {
    constexpr double kCrumb = 1e-9;
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    if (!art || !std::isfinite(sx) || !std::isfinite(sy) || sx < 1e-6 || sy < 1e-6) return nullptr;
    if (!(std::abs(m.yx) >= kCrumb * sx || std::abs(m.xy) >= kCrumb * sy)) return nullptr;
    const Turned* t = turned(art, m);
    if (!t) return nullptr;
    cairo_matrix_init_translate(&at, std::round(m.x0) + t->originX, std::round(m.y0) + t->originY);
    return &t->image;
}

const ArtCache::Turned* ArtCache::turned(const std::shared_ptr<SvgArt>& art,
                                         const cairo_matrix_t& m) {
    Slot& slot = slots_[art.get()];
    if (!slot.art) slot.art = art;
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9 * (1 + std::abs(b)); };
    for (Turned& t : slot.turned) {
        if (same(t.xx, m.xx) && same(t.yx, m.yx) && same(t.xy, m.xy) && same(t.yy, m.yy)) {
            t.lastUse = ++useClock_;
            return &t;
        }
    }
    // The device box of the drawing's corners, on whole pixels.
    const double w = art->width(), h = art->height();
    const double xs[] = {0, m.xx * w, m.xy * h, m.xx * w + m.xy * h};
    const double ys[] = {0, m.yx * w, m.yy * h, m.yx * w + m.yy * h};
    const double left = std::floor(*std::min_element(xs, xs + 4));
    const double top = std::floor(*std::min_element(ys, ys + 4));
    const double right = std::ceil(*std::max_element(xs, xs + 4));
    const double bottom = std::ceil(*std::max_element(ys, ys + 4));
    if (!std::isfinite(left + top + right + bottom) ||
        (right - left) * (bottom - top) > static_cast<double>(kMaxRasterPixels)) {
        return nullptr;
    }
    if (static_cast<int>(slot.turned.size()) >= kTurnedPerArt) {
        auto oldest = std::min_element(slot.turned.begin(), slot.turned.end(),
                                       [](const Turned& a, const Turned& b) {
                                           return a.lastUse < b.lastUse;
                                       });
        bytes_ -= static_cast<std::size_t>(oldest->image.stride()) * oldest->image.height();
        slot.turned.erase(oldest);
    }
    Turned t{m.xx, m.yx, m.xy, m.yy, static_cast<int>(left), static_cast<int>(top),
             Image(std::max(1, static_cast<int>(right - left)),
                   std::max(1, static_cast<int>(bottom - top))),
             ++useClock_};
    if (t.image.empty()) return nullptr;
    cairo_t* cr = cairo_create(t.image.surface());
    cairo_matrix_t through{m.xx, m.yx, m.xy, m.yy, -left, -top};
    cairo_set_matrix(cr, &through);
    art->draw(cr);
    cairo_destroy(cr);
    bytes_ += static_cast<std::size_t>(t.image.stride()) * t.image.height();
    ++rasterisations_;
    slot.turned.push_back(std::move(t));
    // Eviction never drops the newest raster, and erasing before it keeps it last.
    if (bytes_ > budget_) evictOverBudget();
    return &slot.turned.back();
}

std::uint64_t ArtCache::look(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m,
                             double alpha) {
    if (!art || !(alpha > 0)) return kBlankLook;
    // From the step alone, so that a screen coming in is rastered as it is drawn, after the
    // one it replaces has given its rasters back.
    const Plan p = plan(art.get(), std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    if (p.kind == Plan::Nothing) return kBlankLook;
    if (p.kind == Plan::Vectors) return kUnknownLook;
    if (auto it = slots_.find(art.get()); it != slots_.end()) {
        if (Entry* e = find(it->second, p.step, p.bucketX, p.bucketY, p.uniform))
            e->lastUse = ++useClock_;
    }
    Raster r{nullptr, p.scaleX, p.scaleY, p.fine(), {}};
    if (p.centred()) {
        r.middleX = art->width() / 2;
        r.middleY = art->height() / 2;
    }
    if (!copiedWhole(m, r)) return kUnknownLook;
    // The drawing and its step name the raster's pixels, whichever raster object holds them.
    const RasterSteps::Origin at =
        RasterSteps::wholeOrigin(m, r.scaleX, r.scaleY, r.middleX, r.middleY);
    return copiedRasterLook(reinterpret_cast<std::uintptr_t>(art.get()), r.scaleX, r.scaleY,
                            double(at.x), double(at.y), alpha);
}

ArtCache::Cover ArtCache::cover(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m,
                                double alpha) {
    if (!art || alpha < 1) return {};
    // Only a fine step's raster knows its opaque middle: a big drawing is not rastered for it,
    // nor a wide one (only a raster made already tells its cover).
    const Plan p = plan(art.get(), std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    if (!p.fine()) return {};
    if (p.step == RasterSteps::kWideStep) {
        auto it = slots_.find(art.get());
        if (it == slots_.end() || !find(it->second, p.step, p.bucketX, p.bucketY, p.uniform))
            return {};
    }
    Raster r = rasterAt(art, m);
    if (!r.image || !r.fine || !copiedWhole(m, r)) return {};
    Cover c = r.opaque;
    const RasterSteps::Origin at =
        RasterSteps::wholeOrigin(m, r.scaleX, r.scaleY, r.middleX, r.middleY);
    c.x += static_cast<int>(at.x);
    c.y += static_cast<int>(at.y);
    return c;
}

void ArtCache::paintRaster(cairo_t* cr, cairo_surface_t* raster, const Raster& from, double alpha) {
    RasterSteps::blit(cr, raster, from.scaleX, from.scaleY, from.fine, alpha, from.middleX,
                      from.middleY);
}

void ArtCache::clear() {
    slots_.clear();
    bytes_ = 0;
}

void ArtCache::setBaseScale(double scaleX, double scaleY) {
    scaleX = std::abs(scaleX);
    scaleY = std::abs(scaleY);
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX < 1e-6 || scaleY < 1e-6) return;
    if (scaleX == baseX_ && scaleY == baseY_) return;
    clear();
    baseX_ = scaleX;
    baseY_ = scaleY;
}

void ArtCache::setBudget(std::size_t bytes) {
    budget_ = bytes;
    if (bytes_ > budget_) evictOverBudget();
}

void ArtCache::keep(const SvgArt* art) {
    if (!art) return;
    auto it = slots_.find(art);
    if (it != slots_.end()) it->second.kept = true;
}

std::size_t ArtCache::releaseUnkept() {
    std::size_t released = 0;
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.kept) {
            it->second.kept = false;
            ++it;
            continue;
        }
        for (const Entry& e : it->second.entries)
            released += static_cast<std::size_t>(e.image.stride()) * e.image.height();
        for (const Turned& t : it->second.turned)
            released += static_cast<std::size_t>(t.image.stride()) * t.image.height();
        it = slots_.erase(it);
    }
    bytes_ -= released;
    return released;
}

}  // namespace fp::render
