#pragma once
// Draws the display list onto the page's canvas, by the desktop renderer's rules
// (render/FrameRules.hpp: the same scene, damage and backdrop): each frame syncs the scene,
// merges the damage, brings the backdrop layer (an offscreen canvas) up to the first item
// that keeps changing, then draws only the changed rectangles, clipped, from a copy of the
// backdrop (but under the opaque middles of drawings redrawn above it) and the items above
// it that reach into them. The screen is the canvas at the page's devicePixelRatio, so the
// stage's stretch draws it sharp. UI thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/web/canvas/CanvasSurface.hpp"
#include "platform/web/render/WebContent.hpp"
#include "render/FrameRules.hpp"
#include "render/PixelRect.hpp"
#include "render/api/StageImager.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform::web {

class WebRenderer {
public:
    // The art cache holds at most this many screens' worth of rasters, and at least the least.
    static constexpr std::size_t kArtBudgetScreens = 4;
    static constexpr std::size_t kMinArtBudget = 16u << 20;

    WebRenderer();

    // Draws what changed on `stage` onto `screen` through the stage's stretch; returns the
    // rectangles drawn (none when nothing changed), valid until the next call.
    const std::vector<fp::render::PixelRect>& renderFrame(runtime::Stage& stage,
                                                          canvas::CanvasSurface& screen);
    // The next frame redraws the whole screen.
    void invalidate() { rules_.invalidate(); }
    // The colour below the stage (0xRRGGBB).
    void setBackground(std::uint32_t rgb) { background_ = rgb; }
    // What a frame shows, drawn from nothing onto a new offscreen canvas of the screen's
    // size, leaving the change marks and the frames' own canvases alone.
    canvas::CanvasSurface drawWhole(runtime::Stage& stage, int width, int height);
    // A new width x height image of `stage`, scaled by image size / design size on each
    // axis, every pixel starting transparent (the snapshots' StageImager).
    std::shared_ptr<runtime::BitmapData> snapshot(runtime::Stage& stage, int width, int height);

    std::uint64_t framesDrawn() const { return rules_.framesDrawn(); }
    WebArtCache& artCache() { return art_; }
    std::uint32_t flattenedObjects() const { return rules_.backdrop().count(); }

private:
    void updateBackdrop();
    void drawStage(runtime::Stage& stage, canvas::CanvasSurface& target, const runtime::Matrix& m);
    void paintBackground(canvas::CanvasSurface& target, std::span<const canvas::CanvasRect> clips);
    void drawItems(const fp::render::Scene& scene, canvas::CanvasSurface& target,
                   std::uint32_t from, std::uint32_t below,
                   const std::vector<fp::render::PixelRect>* cull,
                   std::span<const canvas::CanvasRect> clips);

    fp::render::FrameRules rules_{&WebContent::make};
    WebArtCache art_;
    BitmapSurfaces bitmaps_;
    fp::render::ContentCaches caches_{art_, bitmaps_};
    std::optional<canvas::CanvasSurface> backdrop_;
    std::vector<canvas::CanvasRect> clips_;
    std::vector<canvas::CanvasRect> covers_;
    std::uint32_t background_ = 0xFFFFFF;
};

// Snapshots through the page's renderer.
class WebStageImager final : public fp::render::StageImager {
public:
    explicit WebStageImager(WebRenderer& renderer) : renderer_(renderer) {}
    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                   int height) override {
        return renderer_.snapshot(stage, width, height);
    }

private:
    WebRenderer& renderer_;
};

}  // namespace fp::platform::web
