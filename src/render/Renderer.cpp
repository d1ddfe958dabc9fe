#include "render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "render/Content.hpp"
#include "render/Drawable.hpp"
#include "render/RasterSteps.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/DrawingScope.hpp"

namespace fp::render {

using runtime::DisplayObject;
using runtime::Matrix;
using runtime::Rect;

namespace {

constexpr int kMargin = DamageTracker::kMargin;
constexpr std::uint64_t kSweepEvery = 300;

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

}  // namespace

// A cairo view of a bitmap's pixels, remade when its buffer moves, and copies of it
// smoothed to the scales it is shown at (a few, the latest used kept), so a bitmap that
// breathes is filtered once per scale step, not every frame. Small copies take the art
// cache's fine steps and are drawn at their own scale, on whole pixels.
struct Renderer::BitmapSurface {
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

    ~BitmapSurface() {
        dropScaled();
        if (surface) cairo_surface_destroy(surface);
    }
    void dropScaled() {
        for (auto& s : scaled) cairo_surface_destroy(s.surface);
        scaled.clear();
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

Renderer::Renderer(std::shared_ptr<ArtCache> cache) : cache_(std::move(cache)) {
    if (!cache_) cache_ = std::make_shared<ArtCache>();
    overlayDamage_.reserve(16);
    merged_.reserve(kMaxRects + 1);
    backdropMerged_.reserve(kMaxRects + 1);
    byOrder_.reserve(256);
    covers_.reserve(16);
}

Renderer::~Renderer() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
    if (backdropContext_) cairo_destroy(backdropContext_);
    if (backdrop_) cairo_surface_destroy(backdrop_);
}

cairo_t* Renderer::contextFor(cairo_surface_t* surface) {
    if (surface != surface_) {
        if (context_) cairo_destroy(context_);
        if (surface_) cairo_surface_destroy(surface_);
        // Holding a reference means a new surface can never reuse this one's address.
        surface_ = cairo_surface_reference(surface);
        context_ = cairo_create(surface_);
        fullRedraw_ = true;
    }
    return context_;
}

const std::vector<PixelRect>& Renderer::renderFrame(runtime::Stage& stage,
                                                    cairo_surface_t* surface,
                                                    OverlayLayer* overlay) {
    const runtime::DrawingScope drawing;
    merged_.clear();
    covers_.clear();
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return merged_;
    }
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    cairo_t* cr = contextFor(surface);
    Matrix toScreen = stage.stretchMatrix();
    if (w != surfaceW_ || h != surfaceH_ || !(toScreen == toScreen_)) fullRedraw_ = true;
    if (!(toScreen == toScreen_)) cache_->setBaseScale(toScreen.a, toScreen.d);
    if (w != surfaceW_ || h != surfaceH_)
        cache_->setBudget(std::max(kMinArtBudget, kArtBudgetScreens * std::size_t(w) * h * 4));
    surfaceW_ = w;
    surfaceH_ = h;
    toScreen_ = toScreen;
    damage_.reset(w, h);
    if (overlay) overlay->update(w, h, overlayDamage_);

    // Pixels changed in place (touch()) show wherever their bitmaps are: redraw all.
    for (const auto& [key, slot] : bitmaps_) {
        auto data = slot->data.lock();
        if (!data || data->version() == slot->version) continue;
        slot->version = data->version();
        cairo_surface_mark_dirty(slot->surface);
        slot->dropScaled();
        fullRedraw_ = true;
    }
    std::vector<Rect> vacated = stage.takeVacatedAreas();
    // A big area left: a screen went, and its art may go too once this frame is drawn.
    bool screenLeft = false;
    for (const Rect& r : vacated)
        if (r.width * r.height >= kScreenLeftShare * stage.designWidth() * stage.designHeight())
            screenLeft = true;
    if (!fullRedraw_ && !stage.changed() && !stage.subtreeChanged() && vacated.empty() &&
        overlayDamage_.empty()) {
        return merged_;
    }
    // What the backdrop holds may have been redrawn in place. (A removal from it needs no
    // check here: it marks the container changed, which is in it too.)
    const bool dropped = fullRedraw_;
    collect(stage, Matrix{}, false, false);
    // Where removed objects were, the backdrop may show them; the host's overlays are
    // drawn over the stage, never into it.
    for (const Rect& r : vacated) addDirty(r, nullptr);
    for (const PixelRect& p : overlayDamage_) damage_.add(p, DamageTracker::kAboveStage);
    overlayDamage_.clear();

    if (fullRedraw_) {
        merged_.push_back({0, 0, w, h});
    } else {
        damage_.merge(DamageTracker::kEverything, merged_);
    }
    if (merged_.empty()) return merged_;
    bool full = merged_.size() == 1 && merged_[0] == PixelRect{0, 0, w, h};
    std::uint32_t next = 0, settled = UINT32_MAX;
    byOrder_.clear();
    numberInDrawingOrder(stage, next, settled);
    damage_.lowerToPlaces([](const DisplayObject& o) { return o.paintOrder; });
    updateBackdrop(stage, std::min(settled, next), dropped);

    clipTo(cr, merged_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (backdropCount_ > 0) {
        cairo_set_source_surface(cr, backdrop_, 0, 0);
    } else {
        cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                             ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
    }
    paintBeneath(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawFrom_ = backdropCount_;
    draw(stage, cr, toScreen_, 1.0, !full);
    drawFrom_ = 0;
    if (overlay) {
        cairo_identity_matrix(cr);
        overlay->draw(cr, w, h);
    }
    cairo_surface_flush(surface);

    fullRedraw_ = false;
    if (++framesDrawn_ % kSweepEvery == 0) {
        vectors_.sweep();
        std::erase_if(bitmaps_, [](const auto& kv) { return kv.second->data.expired(); });
        screenLeft = true;
    }
    if (screenLeft) releaseArtNotOn(stage);
    return merged_;
}

Rect Renderer::collect(DisplayObject& o, const Matrix& parent, bool ancestorChanged,
                       bool ancestorHidden) {
    bool selfChanged = o.changed();
    if (!selfChanged && !o.subtreeChanged() && !ancestorChanged) {
        return o.wasDrawn ? o.lastDrawnBounds : Rect{};
    }
    // Changed so little that it would put down the very pixels it shows (a pulse between two
    // steps of its rasters): it stands as it is.
    const bool root = selfChanged && o.changedWhole() && !ancestorChanged && !ancestorHidden;
    const std::uint64_t look = root ? lookOf(o, toScreen_ * parent, 1.0) : kUnknownLook;
    if (look != kUnknownLook && o.wasDrawn && look == o.lastLook) {
        settle(o);
        return o.lastDrawnBounds;
    }
    o.lastLook = kUnknownLook;
    // Only whole changes count towards keeping an object out of the backdrop: a part
    // changed is drawn into it in place.
    if (((selfChanged && o.changedWhole()) || ancestorChanged) &&
        o.lastChangedFrame != framesDrawn_ + 1) {
        o.previousChangedFrame = o.lastChangedFrame;
        o.lastChangedFrame = framesDrawn_ + 1;
    }
    bool shown = !ancestorHidden && o.visible() && o.alpha() > 0;
    Matrix m = parent * o.transform();
    Rect bounds;
    if (shown) {
        Rect own = o.contentBounds();
        if (!own.empty()) bounds = m.apply(own);
    }
    // A change to only part of what the object draws leaves its children to mark their own.
    bool wholeChanged = selfChanged && o.changedWhole();
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) {
            bounds = bounds.united(collect(*child, m, ancestorChanged || wholeChanged, !shown));
        }
    }
    if (wholeChanged && !ancestorChanged) {
        if (o.wasDrawn) addDirty(o.lastDrawnBounds, &o);
        addDirty(bounds, &o);
        o.lastLook = look;
        if (look != kUnknownLook) {
            double inherited = 1;  // the look was taken within o; covers need the whole alpha
            for (auto* up = o.parent(); up; up = up->parent()) inherited *= up->alpha();
            addCovers(o, toScreen_ * parent, inherited);
        }
    } else if (selfChanged && !ancestorChanged && shown) {
        for (const Rect& part : o.changedParts()) addDirty(m.apply(part), &o);
    }
    o.lastDrawnBounds = bounds;
    o.wasDrawn = !bounds.empty();
    o.clearChanged();
    return bounds;
}

void Renderer::addDirty(const Rect& stageRect, const DisplayObject* source) {
    if (!damage_.add(toScreen_.apply(stageRect), source)) fullRedraw_ = true;
}

// Paints the source over the clip but where drawings redrawn above the backdrop will put
// opaque pixels anyway: the screen and each such cover are one rectangle each, and even-odd
// leaves the covers out (where covers overlap, the backdrop is painted in vain, never missed).
void Renderer::paintBeneath(cairo_t* cr) {
    bool any = false;
    for (const Cover& c : covers_) {
        if (c.source->paintOrder < backdropCount_) continue;  // in the backdrop, not redrawn
        if (!any) cairo_rectangle(cr, 0, 0, surfaceW_, surfaceH_);
        any = true;
        cairo_rectangle(cr, c.area.x, c.area.y, c.area.width, c.area.height);
    }
    if (!any) {
        cairo_paint(cr);
        return;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Renderer::clipTo(cairo_t* cr, const std::vector<PixelRect>& rects) {
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cullTo_ = &rects;
}

// Walks `o` as draw() does, folding each drawing's look into one digest.
std::uint64_t Renderer::lookOf(DisplayObject& o, const Matrix& parent, double alpha) {
    if (!o.visible()) return kBlankLook;
    const double a = alpha * o.alpha();
    if (!(a > 0)) return kBlankLook;
    const Matrix m = parent * o.transform();
    if (!invertible(m)) return kBlankLook;
    std::uint64_t look = contentLook(o, m, a);
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) {
            if (look == kUnknownLook) break;
            const std::uint64_t childLook = lookOf(*child, m, a);
            look = childLook == kUnknownLook ? kUnknownLook : mixLook(look, childLook);
        }
    }
    return look;
}

std::uint64_t Renderer::contentLook(const DisplayObject& o, const Matrix& m, double alpha) {
    const Content c = Content::of(o);
    if (c.drawing) {
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        return c.drawing->look(*cache_, cm, alpha);
    }
    if (c.vectors) return kUnknownLook;
    if (c.bitmap) return bitmapLook(*c.bitmap, m, alpha);
    return kBlankLook;
}

// Notes where the drawings of `o`, redrawn this frame, will cover the backdrop with opaque
// pixels of their own (walked as draw() does).
void Renderer::addCovers(DisplayObject& o, const Matrix& parent, double alpha) {
    if (!o.visible()) return;
    const double a = alpha * o.alpha();
    const Matrix m = parent * o.transform();
    if (!(a >= 1) || !invertible(m)) return;
    if (const Drawable* d = Content::of(o).drawing) {
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        const ArtCache::Cover c = d->cover(*cache_, cm, a);
        if (!c.empty()) covers_.push_back({{c.x, c.y, c.width, c.height}, &o});
    }
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) addCovers(*child, m, a);
}

// Clears the change marks of `o` and everything in it, as if drawn.
void Renderer::settle(DisplayObject& o) {
    o.clearChanged();
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children())
            if (child->changed() || child->subtreeChanged()) settle(*child);
    }
}

bool Renderer::reachesClip(const Rect& stageBounds) const {
    // Filtered and antialiased edges spill a little past the exact bounds.
    Rect r = toScreen_.apply(stageBounds);
    r = {r.x - kMargin, r.y - kMargin, r.width + 2 * kMargin, r.height + 2 * kMargin};
    for (const PixelRect& m : *cullTo_) {
        if (r.x < m.x + m.width && m.x < r.right() && r.y < m.y + m.height && m.y < r.bottom()) {
            return true;
        }
    }
    return false;
}

// Shown objects get consecutive numbers, parents before children, as draw() meets them;
// `settled` becomes the number of the first that keeps changing.
void Renderer::numberInDrawingOrder(DisplayObject& o, std::uint32_t& next, std::uint32_t& settled) {
    if (!o.visible() || !(o.alpha() > 0)) return;
    o.paintOrder = next++;
    byOrder_.push_back(&o);
    const std::uint64_t now = framesDrawn_ + 1;
    const bool busy = now - o.lastChangedFrame < kSettleFrames &&
                      o.lastChangedFrame - o.previousChangedFrame < kRestlessFrames;
    if (settled == UINT32_MAX && busy) settled = o.paintOrder;
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) numberInDrawingOrder(*child, next, settled);
    }
}

// How many objects, in this frame's drawing order, the backdrop holds: up to its topmost
// one, if that is still shown; 0 when it must be made anew.
std::uint32_t Renderer::heldInBackdrop() const {
    if (backdropCount_ == 0) return 0;
    auto last = lastInBackdrop_.lock();
    if (!last) return 0;
    const auto* o = static_cast<const DisplayObject*>(last.get());
    if (o->paintOrder >= byOrder_.size() || byOrder_[o->paintOrder] != o) return 0;
    // It moved itself in the drawing order (to another container, say): the objects it
    // passed stand unchanged on the wrong side of it.
    const std::uint32_t held = o->paintOrder + 1;
    if (held != backdropCount_ && o->lastChangedFrame == framesDrawn_ + 1) return 0;
    return held;
}

void Renderer::makeBackdropSurface() {
    const cairo_format_t format = cairo_image_surface_get_format(surface_);
    if (backdrop_ && cairo_image_surface_get_width(backdrop_) == surfaceW_ &&
        cairo_image_surface_get_height(backdrop_) == surfaceH_ &&
        cairo_image_surface_get_format(backdrop_) == format) {
        return;
    }
    if (backdropContext_) cairo_destroy(backdropContext_);
    if (backdrop_) cairo_surface_destroy(backdrop_);
    backdrop_ = cairo_image_surface_create(format, surfaceW_, surfaceH_);
    backdropContext_ = cairo_create(backdrop_);
}

// Brings the backdrop to the first `settled` objects: redrawn where what it holds changed,
// grown by the objects that settled on top of it, or made anew when one it holds keeps
// changing.
void Renderer::updateBackdrop(runtime::Stage& stage, std::uint32_t settled, bool dropped) {
    std::uint32_t held = dropped ? 0 : heldInBackdrop();
    if (held > settled) held = 0;
    if (held > 0) {
        damage_.merge(held, backdropMerged_);
        if (backdropMerged_.size() == 1 &&
            backdropMerged_[0] == PixelRect{0, 0, surfaceW_, surfaceH_}) {
            held = 0;  // changed nearly everywhere: as cheap to make it anew
        }
    }
    backdropCount_ = 0;
    lastInBackdrop_.reset();
    if (settled == 0) return;
    makeBackdropSurface();
    cairo_t* cr = backdropContext_;
    const auto paintBackground = [&] {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                             ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    };
    if (held == 0) {
        cairo_reset_clip(cr);
        paintBackground();
    } else if (!backdropMerged_.empty()) {
        clipTo(cr, backdropMerged_);
        paintBackground();
        drawBelow_ = held;
        draw(stage, cr, toScreen_, 1.0, true);
        cairo_reset_clip(cr);
    }
    if (settled > held) {
        drawFrom_ = held;
        drawBelow_ = settled;
        draw(stage, cr, toScreen_, 1.0, false);
        drawFrom_ = 0;
    }
    drawBelow_ = UINT32_MAX;
    cullTo_ = &merged_;
    cairo_surface_flush(backdrop_);
    backdropCount_ = settled;
    lastInBackdrop_ = byOrder_[settled - 1]->weak_from_this();
}

void Renderer::releaseArtNotOn(runtime::Stage& stage) {
    keepArtOf(stage);
    if (cache_->releaseUnkept() == 0) return;
#ifdef __GLIBC__
    malloc_trim(0);  // big rasters freed in the middle of the heap go back to the system
#endif
}

void Renderer::keepArtOf(const DisplayObject& o) {
    if (const Drawable* d = Content::of(o).drawing) d->keepArt(*cache_);
    if (auto* c = const_cast<DisplayObject&>(o).asContainer()) {
        for (const auto& child : c->children()) keepArtOf(*child);
    }
}

void Renderer::draw(DisplayObject& o, cairo_t* cr, const Matrix& parent, double alpha, bool cull) {
    if (!o.visible()) return;
    double a = alpha * o.alpha();
    if (!(a > 0)) return;
    if (o.paintOrder >= drawBelow_) return;  // and so are all its descendants
    if (cull && (!o.wasDrawn || !reachesClip(o.lastDrawnBounds))) return;
    Matrix m = parent * o.transform();
    if (!invertible(m)) return;  // squashed flat: nothing shows
    setMatrix(cr, m);
    if (o.paintOrder >= drawFrom_) drawContent(o, cr, a);
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) draw(*child, cr, m, a, cull);
    }
}

void Renderer::drawContent(const DisplayObject& o, cairo_t* cr, double alpha) {
    const Content c = Content::of(o);
    if (c.drawing) {
        c.drawing->draw(cr, *cache_, alpha);
    } else if (c.vectors) {
        vectors_.draw(cr, o, *c.vectors, alpha);
    } else if (c.bitmap) {
        drawBitmap(*c.bitmap, cr, alpha);
    }
}

Renderer::BitmapSurface& Renderer::surfaceOf(const std::shared_ptr<runtime::BitmapData>& data) {
    std::unique_ptr<BitmapSurface>& slot = bitmaps_[data.get()];
    if (!slot || slot->data.lock() != data || slot->pixels != data->pixels().data()) {
        slot = std::make_unique<BitmapSurface>();
        slot->data = data;
        slot->pixels = data->pixels().data();
        slot->version = data->version();
        // cairo only reads these pixels, while the buffer is alive (checked above).
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(slot->pixels));
        slot->surface = cairo_image_surface_create_for_data(
            bytes, CAIRO_FORMAT_ARGB32, data->width(), data->height(), data->width() * 4);
    } else if (slot->version != data->version()) {
        slot->version = data->version();
        cairo_surface_mark_dirty(slot->surface);
        slot->dropScaled();
    }
    return *slot;
}

namespace {

// Whether a smoothed bitmap shown through `m` is drawn from a copy at its own scale.
bool fromScaledCopy(const runtime::Bitmap& bitmap, double sx, double sy) {
    const bool scaled = std::abs(sx - 1) > 1e-9 || std::abs(sy - 1) > 1e-9;
    return bitmap.smoothing() && scaled && sx > 1e-6 && sy > 1e-6 && std::isfinite(sx) &&
           std::isfinite(sy);
}

}  // namespace

std::uint64_t Renderer::bitmapLook(const runtime::Bitmap& bitmap, const Matrix& m, double alpha) {
    const std::shared_ptr<runtime::BitmapData>& data = bitmap.bitmapData();
    if (!data || data->empty()) return kBlankLook;
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (!fromScaledCopy(bitmap, sx, sy)) return kUnknownLook;
    const BitmapSurface::Scaled& copy = surfaceOf(data).at(sx, sy);
    const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    if (!copy.fine || !RasterSteps::copiedWhole(cm, copy.scaleX, copy.scaleY, true))
        return kUnknownLook;
    std::uint64_t look = mixLook(kBlankLook, reinterpret_cast<std::uintptr_t>(data.get()));
    look = mixLook(look, data->version());
    look = mixLook(look, lookBits(copy.scaleX));
    look = mixLook(look, lookBits(copy.scaleY));
    look = mixLook(look, static_cast<std::uint64_t>(std::llround(m.tx)));
    look = mixLook(look, static_cast<std::uint64_t>(std::llround(m.ty)));
    return mixLook(look, lookBits(alpha));
}

void Renderer::drawBitmap(const runtime::Bitmap& bitmap, cairo_t* cr, double alpha) {
    const std::shared_ptr<runtime::BitmapData>& data = bitmap.bitmapData();
    BitmapSurface* slot = &surfaceOf(data);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sx = std::hypot(m.xx, m.yx), sy = std::hypot(m.xy, m.yy);
    if (!fromScaledCopy(bitmap, sx, sy)) {
        cairo_set_source_surface(cr, slot->surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 bitmap.smoothing() ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_paint_with_alpha(cr, alpha);  // a surface pattern paints nothing beyond its edges
        return;
    }
    // As the art cache draws its rasters: a fine step's own scale on whole pixels.
    const BitmapSurface::Scaled& copy = slot->at(sx, sy);
    RasterSteps::blit(cr, copy.surface, copy.scaleX, copy.scaleY, copy.fine, alpha);
}

void Renderer::drawWhole(runtime::Stage& stage, cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                         ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawStage(stage, cr, stage.stretchMatrix());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void Renderer::drawStage(DisplayObject& root, cairo_t* cr, const Matrix& matrix) {
    const runtime::DrawingScope drawing;
    draw(root, cr, matrix, 1.0, false);
}

bool Renderer::freezeStage(DisplayObject& root, const Matrix& matrix, FrozenStage& into) {
    const runtime::DrawingScope drawing;
    return freeze(root, matrix, 1.0, into);
}

// Walks the stage as draw() does.
bool Renderer::freeze(DisplayObject& o, const Matrix& parent, double alpha, FrozenStage& into) {
    if (!o.visible()) return true;
    double a = alpha * o.alpha();
    if (!(a > 0)) return true;
    Matrix m = parent * o.transform();
    if (!invertible(m)) return true;
    if (!freezeContent(o, m, a, into)) return false;
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children())
            if (!freeze(*child, m, a, into)) return false;
    }
    return true;
}

bool Renderer::freezeContent(const DisplayObject& o, const Matrix& m, double alpha,
                             FrozenStage& into) {
    const Content c = Content::of(o);
    if (c.drawing) {
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        return c.drawing->freeze(into, *cache_, cm, alpha);
    }
    return !c.vectors && !c.bitmap;  // kept only as they are drawn
}

std::shared_ptr<runtime::BitmapData> Renderer::snapshot(runtime::Stage& stage, int width,
                                                        int height) {
    auto data = std::make_shared<runtime::BitmapData>(width, height, 0u);
    if (data->empty()) return data;
    auto* bytes = reinterpret_cast<unsigned char*>(data->pixels().data());
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(s);
    Matrix m{width / stage.designWidth(), 0, 0, height / stage.designHeight(), 0, 0};
    drawStage(stage, cr, m);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    data->touch();
    return data;
}

}  // namespace fp::render
