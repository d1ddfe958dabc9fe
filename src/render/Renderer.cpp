#include "render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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

}  // namespace

Renderer::Renderer(std::shared_ptr<ArtCache> cache)
    : cache_(cache ? std::move(cache) : std::make_shared<ArtCache>()) {
    overlayDamage_.reserve(16);
    merged_.reserve(kMaxRects + 1);
    backdropMerged_.reserve(kMaxRects + 1);
    covers_.reserve(16);
}

Renderer::~Renderer() {
    if (context_) cairo_destroy(context_);
    if (surface_) cairo_surface_destroy(surface_);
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
    // Pixels changed in place (touch()) show wherever their bitmaps are.
    const bool touched = bitmaps_.refreshTouched();
    if (!fullRedraw_ && !touched && !stage.changed() && !stage.subtreeChanged() &&
        overlayDamage_.empty()) {
        return merged_;
    }
    // What the backdrop holds may have been redrawn in place.
    const bool dropped = fullRedraw_;
    Scene::Frame frame;
    frame.number = framesDrawn_ + 1;
    frame.everything = fullRedraw_;
    frame.damage = &damage_;
    frame.covers = &covers_;
    scene_.sync(stage, toScreen_, caches_, frame);
    if (frame.unbounded) fullRedraw_ = true;
    // A big area left: a screen went, and its art may go too once this frame is drawn.
    bool screenLeft = frame.largestLeft >= kScreenLeftShare * double(w) * h;
    // The host's overlays are drawn over the stage, never into the backdrop.
    for (const PixelRect& p : overlayDamage_) damage_.add(p, DamageTracker::kAboveStage);
    overlayDamage_.clear();

    if (fullRedraw_) {
        merged_.push_back({0, 0, w, h});
    } else {
        damage_.merge(DamageTracker::kEverything, merged_);
    }
    if (merged_.empty()) return merged_;
    const bool full = merged_.size() == 1 && merged_[0] == PixelRect{0, 0, w, h};
    updateBackdrop(scene_.firstRestless(frame.number), dropped);

    clipTo(cr, merged_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (backdrop_.count() > 0) {
        cairo_set_source_surface(cr, backdrop_.surface(), 0, 0);
    } else {
        cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                             ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
    }
    paintBeneath(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    drawItems(scene_, cr, backdrop_.count(), scene_.size(), !full);
    if (overlay) {
        cairo_identity_matrix(cr);
        overlay->draw(cr, w, h);
    }
    cairo_surface_flush(surface);

    fullRedraw_ = false;
    if (++framesDrawn_ % kSweepEvery == 0) {
        vectors_.sweep();
        bitmaps_.sweep();
        screenLeft = true;
    }
    if (screenLeft) releaseUnshownArt();
    return merged_;
}

// Paints the source over the clip but where drawings redrawn above the backdrop will put
// opaque pixels anyway: the screen and each such cover are one rectangle each, and even-odd
// leaves the covers out (where covers overlap, the backdrop is painted in vain, never missed).
void Renderer::paintBeneath(cairo_t* cr) {
    bool any = false;
    for (const Scene::Cover& c : covers_) {
        if (c.position < backdrop_.count()) continue;  // in the backdrop, not redrawn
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

void Renderer::paintBackground(cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                         ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Renderer::clipTo(cairo_t* cr, const std::vector<PixelRect>& rects) {
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_identity_matrix(cr);
    for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cullTo_ = &rects;
}

bool Renderer::reachesClip(const Rect& screen) const {
    if (screen.empty()) return false;
    // Filtered and antialiased edges spill a little past the exact bounds.
    const Rect r{screen.x - kMargin, screen.y - kMargin, screen.width + 2 * kMargin,
                 screen.height + 2 * kMargin};
    for (const PixelRect& m : *cullTo_) {
        if (r.x < m.x + m.width && m.x < r.right() && r.y < m.y + m.height && m.y < r.bottom()) {
            return true;
        }
    }
    return false;
}

void Renderer::drawItems(const Scene& scene, cairo_t* cr, std::uint32_t from,
                         std::uint32_t below, bool cull) {
    for (std::uint32_t q = from; q < below; ++q) {
        const SceneItem& item = scene.at(q);
        if (!item.shown || !item.content) continue;
        if (cull && !reachesClip(item.bounds)) continue;
        setMatrix(cr, item.matrix);
        item.content->draw(cr, caches_, item.alpha);
    }
}

// Brings the backdrop to the first `settled` items: redrawn where what it holds changed,
// grown by the items that settled on top of it, or made anew when which items it holds
// changed or one of them keeps changing.
void Renderer::updateBackdrop(std::uint32_t settled, bool dropped) {
    std::uint32_t held = dropped || !backdrop_.heldIn(scene_) ? 0 : backdrop_.count();
    if (held > settled) held = 0;
    if (held > 0) {
        damage_.merge(held, backdropMerged_);
        if (backdropMerged_.size() == 1 &&
            backdropMerged_[0] == PixelRect{0, 0, surfaceW_, surfaceH_}) {
            held = 0;  // changed nearly everywhere: as cheap to make it anew
        }
    }
    backdrop_.drop();
    if (settled == 0) return;
    cairo_t* cr = backdrop_.contextFor(cairo_image_surface_get_format(surface_), surfaceW_,
                                       surfaceH_);
    if (held == 0) {
        cairo_reset_clip(cr);
        paintBackground(cr);
    } else if (!backdropMerged_.empty()) {
        clipTo(cr, backdropMerged_);
        paintBackground(cr);
        drawItems(scene_, cr, 0, held, true);
        cairo_reset_clip(cr);
    }
    if (settled > held) drawItems(scene_, cr, held, settled, false);
    cullTo_ = &merged_;
    cairo_surface_flush(backdrop_.surface());
    backdrop_.holds(scene_, settled);
}

void Renderer::releaseUnshownArt() {
    scene_.forEachContent([this](const Content& content) { content.keepArt(*cache_); });
    if (cache_->releaseUnkept() == 0) return;
#ifdef __GLIBC__
    malloc_trim(0);  // big rasters freed in the middle of the heap go back to the system
#endif
}

void Renderer::drawWhole(runtime::Stage& stage, cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    paintBackground(cr);
    drawStage(stage, cr, stage.stretchMatrix());
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void Renderer::drawStage(DisplayObject& root, cairo_t* cr, const Matrix& matrix) {
    const runtime::DrawingScope drawing;
    Scene scene(Scene::Kind::OneOff);
    scene.take(root, matrix);
    drawItems(scene, cr, 0, scene.size(), false);
}

bool Renderer::freezeStage(DisplayObject& root, const Matrix& matrix, FrozenStage& into) {
    const runtime::DrawingScope drawing;
    Scene scene(Scene::Kind::OneOff);
    scene.take(root, matrix);
    for (std::uint32_t q = 0; q < scene.size(); ++q) {
        const SceneItem& item = scene.at(q);
        if (!item.content) continue;
        const Matrix& m = item.matrix;
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        if (!item.content->freeze(into, *cache_, cm, item.alpha)) return false;
    }
    return true;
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
