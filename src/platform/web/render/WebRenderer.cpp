#include "platform/web/render/WebRenderer.hpp"

#include <algorithm>

#include "platform/web/canvas/CanvasGraphics.hpp"
#include "runtime/DrawingScope.hpp"
#include "runtime/Graphics.hpp"

namespace fp::platform::web {

using canvas::CanvasRect;
using canvas::CanvasSurface;
using fp::render::FrameRules;
using fp::render::PixelRect;
using fp::render::Scene;

namespace {

void toClips(const std::vector<PixelRect>& rects, std::vector<CanvasRect>& into) {
    into.clear();
    for (const PixelRect& r : rects) into.push_back({r.x, r.y, r.width, r.height});
}

// A raster laid on whole pixels at its own scale: a copy.
const canvas::RasterPlacement kCopied{{}, 1, 1, true};

}  // namespace

WebRenderer::WebRenderer() {
    clips_.reserve(fp::render::DamageTracker::kMaxRects + 1);
}

const std::vector<PixelRect>& WebRenderer::renderFrame(runtime::Stage& stage,
                                                       CanvasSurface& screen) {
    const runtime::DrawingScope drawing;
    const int w = screen.width(), h = screen.height();
    const runtime::Matrix toScreen = stage.stretchMatrix();
    const FrameRules::Screen began = rules_.begin(w, h, toScreen);
    if (began.newScale) art_.setBaseScale(toScreen.a, toScreen.d);
    if (began.newSize)
        art_.setBudget(std::max(kMinArtBudget, kArtBudgetScreens * std::size_t(w) * std::size_t(h) * 4));
    // Pixels changed in place (touch()) show wherever their bitmaps are.
    const bool touched = bitmaps_.refreshTouched();
    if (!rules_.sync(stage, caches_, touched)) return rules_.drawn();
    updateBackdrop();

    // The background is opaque, so painting it or the backdrop (all over it) replaces every
    // pixel of the clips: nothing is cleared first.
    toClips(rules_.drawn(), clips_);
    if (rules_.backdrop().count() > 0) {
        // Not where drawings redrawn above it put opaque pixels anyway.
        covers_.clear();
        rules_.forEachCoverAbove(
            [&](const PixelRect& c) { covers_.push_back({c.x, c.y, c.width, c.height}); });
        screen.blit(*backdrop_, kCopied, 1, clips_, covers_);
    } else
        paintBackground(screen, clips_);
    drawItems(rules_.scene(), screen, rules_.backdrop().count(), rules_.scene().size(),
              rules_.drawsAll() ? nullptr : &rules_.drawn(), clips_);

    bool sweep = false;
    rules_.finish(sweep);  // no art cache to release yet
    if (sweep) bitmaps_.sweep();
    return rules_.drawn();
}

// Draws the backdrop as the frame's rules plan it.
void WebRenderer::updateBackdrop() {
    const FrameRules::BackdropPlan plan = rules_.planBackdrop();
    if (plan.settled == 0) return;
    const int w = rules_.width(), h = rules_.height();
    if (!backdrop_ || backdrop_->width() != w || backdrop_->height() != h)
        backdrop_.emplace(w, h);
    const Scene& scene = rules_.scene();
    if (plan.held == 0) {
        paintBackground(*backdrop_, {});
    } else if (!plan.redraw->empty()) {
        std::vector<CanvasRect> clips;
        toClips(*plan.redraw, clips);
        paintBackground(*backdrop_, clips);
        drawItems(scene, *backdrop_, 0, plan.held, plan.redraw, clips);
    }
    if (plan.settled > plan.held) drawItems(scene, *backdrop_, plan.held, plan.settled, nullptr, {});
    rules_.backdropMade(plan.settled);
}

void WebRenderer::paintBackground(CanvasSurface& target, std::span<const CanvasRect> clips) {
    runtime::Graphics g;
    g.beginFill(background_);
    g.drawRect(0, 0, target.width(), target.height());
    g.endFill();
    canvas::paintGraphics(target, g, {}, 1, clips);
}

void WebRenderer::drawItems(const Scene& scene, CanvasSurface& target, std::uint32_t from,
                            std::uint32_t below, const std::vector<PixelRect>* cull,
                            std::span<const CanvasRect> clips) {
    for (std::uint32_t q = from; q < below; ++q) {
        const fp::render::SceneItem& item = scene.at(q);
        if (!item.shown || !item.content) continue;
        if (cull && !FrameRules::reaches(item.bounds, *cull)) continue;
        WebContent::of(*item.content).draw(target, item.matrix, item.alpha, clips, caches_);
    }
}

void WebRenderer::drawStage(runtime::Stage& stage, CanvasSurface& target,
                            const runtime::Matrix& m) {
    const runtime::DrawingScope drawing;
    Scene scene(Scene::Kind::OneOff, &WebContent::make);
    scene.take(stage, m);
    drawItems(scene, target, 0, scene.size(), nullptr, {});
}

CanvasSurface WebRenderer::drawWhole(runtime::Stage& stage, int width, int height) {
    CanvasSurface target(width, height);
    paintBackground(target, {});
    const runtime::Matrix toScreen = stage.stretchMatrix();
    art_.setBaseScale(toScreen.a, toScreen.d);
    drawStage(stage, target, toScreen);
    return target;
}

std::shared_ptr<runtime::BitmapData> WebRenderer::snapshot(runtime::Stage& stage, int width,
                                                          int height) {
    auto empty = std::make_shared<runtime::BitmapData>(width, height, 0u);
    if (empty->empty()) return empty;
    CanvasSurface target(width, height);
    drawStage(stage, target,
              {width / stage.designWidth(), 0, 0, height / stage.designHeight(), 0, 0});
    return std::make_shared<runtime::BitmapData>(target.readPixels({0, 0, width, height}));
}

}  // namespace fp::platform::web
