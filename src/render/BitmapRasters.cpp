#include "render/BitmapRasters.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/ArtCache.hpp"
#include "render/Look.hpp"
#include "render/RasterSteps.hpp"

namespace fp::render {

struct BitmapRasters::View {
    static constexpr std::size_t kScales = 6;
    static constexpr std::size_t kFineScales = ArtCache::kFineRastersPerArt;
    struct Scaled {
        bool fine = false;
        double step = RasterSteps::kTolerance;
        long bucketX = 0, bucketY = 0;
        double scaleX = 1, scaleY = 1;
        cairo_surface_t* surface = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::weak_ptr<runtime::BitmapData> data;
    const std::uint32_t* pixels = nullptr;
    std::uint64_t version = 0;
    cairo_surface_t* surface = nullptr;
    std::vector<Scaled> scaled;
    std::uint64_t uses = 0;

    ~View() {
        dropScaled();
        if (surface) cairo_surface_destroy(surface);
    }
    void dropScaled() {
        for (auto& s : scaled) cairo_surface_destroy(s.surface);
        scaled.clear();
    }
    void refresh(std::uint64_t now) {
        version = now;
        cairo_surface_mark_dirty(surface);
        dropScaled();
    }
    const Scaled& at(double sx, double sy) {
        const int w = cairo_image_surface_get_width(surface);
        const int h = cairo_image_surface_get_height(surface);
        const double relative = RasterSteps::stepFor(std::max(w * sx, h * sy));
        const bool fine = RasterSteps::fine(relative);
        const long bx = RasterSteps::bucketOf(sx, 1, relative);
        const long by = RasterSteps::bucketOf(sy, 1, relative);
        ++uses;
        for (auto& s : scaled) {
            if (s.step == relative && s.bucketX == bx && s.bucketY == by) {
                s.lastUse = uses;
                return s;
            }
        }
        const auto ofKind = [fine](const Scaled& s) { return s.fine == fine; };
        if (std::size_t(std::count_if(scaled.begin(), scaled.end(), ofKind)) >=
            (fine ? kFineScales : kScales)) {
            auto oldest = scaled.end();
            for (auto it = scaled.begin(); it != scaled.end(); ++it)
                if (ofKind(*it) && (oldest == scaled.end() || it->lastUse < oldest->lastUse))
                    oldest = it;
            cairo_surface_destroy(oldest->surface);
            scaled.erase(oldest);
        }
        Scaled s{fine, relative, bx, by, RasterSteps::scaleOf(bx, 1, relative),
                 RasterSteps::scaleOf(by, 1, relative)};
        s.lastUse = uses;
        s.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                               std::max(1, int(std::ceil(w * s.scaleX))),
                                               std::max(1, int(std::ceil(h * s.scaleY))));
        cairo_t* cr = cairo_create(s.surface);
        cairo_scale(cr, s.scaleX, s.scaleY);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        scaled.push_back(s);
        return scaled.back();
    }
};

BitmapRasters::BitmapRasters() = default;
BitmapRasters::~BitmapRasters() = default;

bool BitmapRasters::refreshTouched() {
    bool any = false;
    for (const auto& [key, view] : views_) {
        auto data = view->data.lock();
        if (!data || data->version() == view->version) continue;
        view->refresh(data->version());
        any = true;
    }
    return any;
}

void BitmapRasters::sweep() {
    std::erase_if(views_, [](const auto& kv) { return kv.second->data.expired(); });
}

BitmapRasters::View& BitmapRasters::viewOf(const std::shared_ptr<runtime::BitmapData>& data) {
    std::unique_ptr<View>& slot = views_[data.get()];
    if (!slot || slot->data.lock() != data || slot->pixels != data->pixels().data()) {
        slot = std::make_unique<View>();
        slot->data = data;
        slot->pixels = data->pixels().data();
        slot->version = data->version();
        // cairo only reads these pixels, while the buffer is alive (checked above).
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(slot->pixels));
        slot->surface = cairo_image_surface_create_for_data(
            bytes, CAIRO_FORMAT_ARGB32, data->width(), data->height(), data->width() * 4);
    } else if (slot->version != data->version()) {
        slot->refresh(data->version());
    }
    return *slot;
}

namespace {

// Whether a smoothed bitmap shown at (sx, sy) is drawn from a copy at its own scale.
bool fromScaledCopy(const runtime::Bitmap& bitmap, double sx, double sy) {
    const bool scaled = std::abs(sx - 1) > 1e-9 || std::abs(sy - 1) > 1e-9;
    return bitmap.smoothing() && scaled && sx > 1e-6 && sy > 1e-6 && std::isfinite(sx) &&
           std::isfinite(sy);
}

}  // namespace

std::uint64_t BitmapRasters::look(const runtime::Bitmap& bitmap, const cairo_matrix_t& m,
                                  double alpha) {
    const std::shared_ptr<runtime::BitmapData>& data = bitmap.bitmapData();
    if (!data || data->empty()) return kBlankLook;
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    if (!fromScaledCopy(bitmap, sx, sy)) return kUnknownLook;
    const View::Scaled& copy = viewOf(data).at(sx, sy);
    if (!copy.fine || !RasterSteps::copiedWhole(m, copy.scaleX, copy.scaleY, true))
        return kUnknownLook;
    return copiedRasterLook(
        mixLook(reinterpret_cast<std::uintptr_t>(data.get()), data->version()), copy.scaleX,
        copy.scaleY, m.x0, m.y0, alpha);
}

void BitmapRasters::draw(cairo_t* cr, const runtime::Bitmap& bitmap, double alpha) {
    const std::shared_ptr<runtime::BitmapData>& data = bitmap.bitmapData();
    if (!data || data->empty()) return;
    View& view = viewOf(data);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    if (!fromScaledCopy(bitmap, sx, sy)) {
        cairo_set_source_surface(cr, view.surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, alpha);  // a surface pattern paints nothing beyond its edges
        return;
    }
    // As the art cache draws its rasters: a fine step's own scale on whole pixels.
    const View::Scaled& copy = view.at(sx, sy);
    RasterSteps::blit(cr, copy.surface, copy.scaleX, copy.scaleY, copy.fine, alpha);
}

}  // namespace fp::render
