#pragma once
// Draws the display list with cairo.
//
// renderFrame() draws a stage onto its screen surface, only where something changed. It
// syncs its Scene from the stage (one walk: a flat list of items in drawing order, each
// with its content, device transform, alpha and bounds), which reports the frame's damage
// to the DamageTracker (what changed where it stood and stands, the parts a drawing says it
// changed, items that left); the overlay layer adds its own. It clips to the merged areas,
// draws the items that reach into them, in order, and returns the rectangles to present. A
// frame with nothing changed draws nothing and returns none; a new surface size,
// invalidate(), or a change over most of the screen redraws it all. An object changed so
// little that it would put down the very pixels it shows (a pulse within one step of its
// rasters, drawn on whole pixels) is not redrawn.
//
// drawStage() draws a whole stage through any transform (snapshots), leaving the frame's
// scene and the change marks alone (it takes a one-off scene of its own); freezeStage()
// takes the same drawing apart into immutable pieces instead, to be painted later,
// elsewhere.
//
// Layers that stand still are flattened: the items at the bottom of the drawing order, up
// to the first one that keeps changing (changed whole twice within kRestlessFrames, the
// last time within kSettleFrames), are held in the backdrop layer, and a changed area
// starts from a copy of it, drawing only the items above. A change to an item it holds (a
// brush stroke on a reveal, a bar growing, one thing shown) is drawn into it in place,
// within the changed area; a change of which items it holds, an item in it that starts to
// keep changing, or a whole redraw, makes it anew; items that settle join it.
//
// Nested alpha multiplies down the tree. SVG art and vector layers are drawn from caches
// (ArtCache, VectorCache); the art cache's budget follows the screen's size, and the
// rasters of drawings that left the stage are released. UI thread only.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/ArtCache.hpp"
#include "render/BackdropPixels.hpp"
#include "render/BitmapRasters.hpp"
#include "render/Content.hpp"
#include "render/DamageTracker.hpp"
#include "render/FrameRules.hpp"
#include "render/FrozenStage.hpp"
#include "render/OverlayLayer.hpp"
#include "render/PixelRect.hpp"
#include "render/Scene.hpp"
#include "render/VectorCache.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/Stage.hpp"

namespace fp::render {

class Renderer {
public:
    static constexpr double kFullRedrawShare = DamageTracker::kFullRedrawShare;
    static constexpr std::size_t kMaxRects = DamageTracker::kMaxRects;
    // An object keeps changing, and stays out of the backdrop, while its last whole change
    // is fewer than kSettleFrames drawn frames ago and the one before fewer than
    // kRestlessFrames before that (an object that pauses and goes on, like a brush between
    // strokes, is not flattened at every pause).
    static constexpr std::uint64_t kSettleFrames = Scene::kSettleFrames;
    static constexpr std::uint64_t kRestlessFrames = Scene::kRestlessFrames;
    // The art cache holds at most this many screens' worth of rasters (and at least the
    // minimum); a removed object covering this share of the stage counts as a screen
    // that left, after which the rasters of drawings no longer on the stage are released.
    static constexpr std::size_t kArtBudgetScreens = 6;
    static constexpr std::size_t kMinArtBudget = 16u << 20;
    static constexpr double kScreenLeftShare = FrameRules::kScreenLeftShare;

    explicit Renderer(std::shared_ptr<ArtCache> cache = std::make_shared<ArtCache>());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed on `stage` onto `surface` (an image surface of the screen's pixel
    // size, RGB24 or ARGB32), through the stage's stretch, and `overlay` over it where the
    // frame draws. Returns the rectangles drawn, to be presented; empty when nothing changed.
    // The returned list lives until the next call. Pass the same surface object from frame
    // to frame: a new one is redrawn whole.
    const std::vector<PixelRect>& renderFrame(runtime::Stage& stage, cairo_surface_t* surface,
                                              OverlayLayer* overlay = nullptr);
    // The next frame redraws the whole screen.
    void invalidate() { rules_.invalidate(); }
    // The colour below the stage in frames (0xRRGGBB); snapshots start transparent instead.
    void setBackground(std::uint32_t rgb) { background_ = rgb; }

    // Draws the whole of `stage` over its background onto `surface` (of the screen's pixel
    // size) through its stretch, leaving the change marks and the frames' own surface alone:
    // what a frame shows, drawn from nothing.
    void drawWhole(runtime::Stage& stage, cairo_surface_t* surface);
    // Draws `root` and everything in it onto `cr` through `matrix` (root units -> target
    // pixels), with smoothing. Change marks are left for the next frame.
    void drawStage(runtime::DisplayObject& root, cairo_t* cr, const runtime::Matrix& matrix);
    // A new width x height image of `stage`, scaled by image size / design size on each axis,
    // every pixel starting transparent. Sizes below 1 give an empty image.
    std::shared_ptr<runtime::BitmapData> snapshot(runtime::Stage& stage, int width, int height);
    // What drawStage() would draw of `root` through `matrix`, as pieces added to `into`; false
    // when something shown cannot be kept that way (vector layers, bitmaps, text, a reveal
    // half painted), and `into` is then of no use.
    bool freezeStage(runtime::DisplayObject& root, const runtime::Matrix& matrix,
                     FrozenStage& into);

    ArtCache& artCache() { return *cache_; }
    const std::shared_ptr<ArtCache>& sharedArtCache() const { return cache_; }
    VectorCache& vectorCache() { return vectors_; }
    // Counts frames that drew something, for tests and benchmarks.
    std::uint64_t framesDrawn() const { return rules_.framesDrawn(); }
    // How many items (in drawing order) the backdrop holds; 0 when there is none.
    std::uint32_t flattenedObjects() const { return rules_.backdrop().count(); }

private:
    void drawItems(const Scene& scene, cairo_t* cr, std::uint32_t from, std::uint32_t below,
                   bool cull);
    void paintBeneath(cairo_t* cr);
    void paintBackground(cairo_t* cr);
    // The stage's background colour as the source.
    void setBackgroundSource(cairo_t* cr) const;
    void clipTo(cairo_t* cr, const std::vector<PixelRect>& rects);
    cairo_t* contextFor(cairo_surface_t* surface);
    void updateBackdrop();
    std::size_t releaseUnshownArt();

    std::shared_ptr<ArtCache> cache_;
    VectorCache vectors_;
    BitmapRasters bitmaps_;
    ContentCaches caches_{*cache_, vectors_, bitmaps_};
    FrameRules rules_{&Content::makeForScene};
    const std::vector<PixelRect> none_;
    // What drawItems() culls against.
    const std::vector<PixelRect>* cullTo_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
    std::uint32_t background_ = 0xFFFFFF;
    BackdropPixels backdrop_;
};

}  // namespace fp::render
