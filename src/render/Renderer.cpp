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

void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

}  // namespace

Renderer::Renderer(std::shared_ptr<ArtCache> cache)
    : cache_(cache ? std::move(cache) : std::make_shared<ArtCache>()) {}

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
        rules_.invalidate();
    }
    return context_;
}

const std::vector<PixelRect>& Renderer::renderFrame(runtime::Stage& stage,
                                                    cairo_surface_t* surface,
                                                    OverlayLayer* overlay) {
    const runtime::DrawingScope drawing;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return none_;
    }
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    cairo_t* cr = contextFor(surface);
    const Matrix toScreen = stage.stretchMatrix();
    const FrameRules::Screen screen = rules_.begin(w, h, toScreen);
    if (screen.newScale) cache_->setBaseScale(toScreen.a, toScreen.d);
    if (screen.newSize)
        cache_->setBudget(std::max(kMinArtBudget, kArtBudgetScreens * std::size_t(w) * h * 4));
    if (overlay) overlay->update(w, h, rules_.overlayDamage());
    // Pixels changed in place (touch()) show wherever their bitmaps are.
    const bool touched = bitmaps_.refreshTouched();
    if (!rules_.sync(stage, caches_, touched)) return rules_.drawn();
    // The screen that left gives its rasters back, to the system too, before the one coming
    // in is rastered.
    std::size_t released = rules_.screenLeft() ? releaseUnshownArt() : 0;
#ifdef __GLIBC__
    if (released > 0) malloc_trim(0);
#endif
    updateBackdrop();

    clipTo(cr, rules_.drawn());
    paintBeneath(cr);
    drawItems(rules_.scene(), cr, rules_.backdrop().count(), rules_.scene().size(),
              !rules_.drawsAll());
    if (overlay) {
        cairo_identity_matrix(cr);
        overlay->draw(cr, w, h);
    }
    cairo_surface_flush(surface);

    bool sweep = false;
    const bool release = rules_.finish(sweep);
    if (sweep) {
        vectors_.sweep();
        bitmaps_.sweep();
    }
    if (release) released += releaseUnshownArt();
#ifdef __GLIBC__
    // Big rasters freed in the middle of the heap go back to the system, and so does the
    // scratch the drawing library took for the screen just rastered.
    if (released > 0) malloc_trim(0);
#endif
    return rules_.drawn();
}

// Puts the backdrop (or the background) down over the clip but where drawings redrawn above
// it will put opaque pixels anyway: the screen and each such cover are one rectangle each,
// and even-odd leaves the covers out (where covers overlap, the backdrop is painted in vain,
// never missed). With no cover, the backdrop is copied row by row.
void Renderer::paintBeneath(cairo_t* cr) {
    bool any = false;
    rules_.forEachCoverAbove([&](const PixelRect& area) {
        if (!any) cairo_rectangle(cr, 0, 0, rules_.width(), rules_.height());
        any = true;
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    });
    const bool backdrop = rules_.backdrop().count() > 0;
    if (backdrop && !any) {
        backdrop_.copyTo(surface_, rules_.drawn());
        return;
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (backdrop) {
        cairo_set_source_surface(cr, backdrop_.surface(), 0, 0);
    } else {
        setBackgroundSource(cr);
    }
    if (!any) {
        cairo_paint(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void Renderer::setBackgroundSource(cairo_t* cr) const {
    cairo_set_source_rgb(cr, ((background_ >> 16) & 0xFF) / 255.0,
                         ((background_ >> 8) & 0xFF) / 255.0, (background_ & 0xFF) / 255.0);
}

void Renderer::paintBackground(cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setBackgroundSource(cr);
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

void Renderer::drawItems(const Scene& scene, cairo_t* cr, std::uint32_t from,
                         std::uint32_t below, bool cull) {
    for (std::uint32_t q = from; q < below; ++q) {
        const SceneItem& item = scene.at(q);
        if (!item.shown || !item.content) continue;
        if (cull && !FrameRules::reaches(item.bounds, *cullTo_)) continue;
        setMatrix(cr, item.matrix);
        Content::of(*item.content).draw(cr, caches_, item.alpha);
    }
}

// Draws the backdrop as the frame's rules plan it.
void Renderer::updateBackdrop() {
    const FrameRules::BackdropPlan plan = rules_.planBackdrop();
    if (plan.settled == 0) return;
    const Scene& scene = rules_.scene();
    cairo_t* cr = backdrop_.contextFor(cairo_image_surface_get_format(surface_), rules_.width(),
                                       rules_.height());
    if (plan.held == 0) {
        cairo_reset_clip(cr);
        paintBackground(cr);
    } else if (!plan.redraw->empty()) {
        clipTo(cr, *plan.redraw);
        paintBackground(cr);
        drawItems(scene, cr, 0, plan.held, true);
        cairo_reset_clip(cr);
    }
    if (plan.settled > plan.held) drawItems(scene, cr, plan.held, plan.settled, false);
    cairo_surface_flush(backdrop_.surface());
    rules_.backdropMade(plan.settled);
}

std::size_t Renderer::releaseUnshownArt() {
    rules_.scene().forEachContent([this](const SceneContent& content) { content.keepArt(caches_); });
    return cache_->releaseUnkept();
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
    Scene scene(Scene::Kind::OneOff, &Content::makeForScene);
    scene.take(root, matrix);
    drawItems(scene, cr, 0, scene.size(), false);
}

bool Renderer::freezeStage(DisplayObject& root, const Matrix& matrix, FrozenStage& into) {
    const runtime::DrawingScope drawing;
    Scene scene(Scene::Kind::OneOff, &Content::makeForScene);
    scene.take(root, matrix);
    for (std::uint32_t q = 0; q < scene.size(); ++q) {
        const SceneItem& item = scene.at(q);
        if (!item.content) continue;
        const Matrix& m = item.matrix;
        const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        if (!Content::of(*item.content).freeze(into, *cache_, cm, item.alpha)) return false;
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
