#pragma once
// Rasterised SVG art, kept per (drawing, effective scale). Scales fall into steps a small
// tolerance apart, counted from the screen's own scale; a drawing is rasterised once per
// step, at that step's own scale, and drawn from that raster at every scale within the
// step. Which raster an object gets depends on its scale alone, never on what was drawn
// before, so an object redrawn in part matches itself. Old rasters are dropped
// least-recently-used first, a few per drawing and within a memory budget. UI thread only.
//
// A turned drawing gets a raster made at its very turn (and scale), drawn pixel for pixel at
// whole pixels, so a slanted brush costs a copy, not a resampling each frame.
//
// Small rasters (a button, an icon) take finer steps, so fine that a raster is drawn at its
// own scale, on whole pixels, wherever the art's scale falls within the step: a pulsing
// button is then copied from one of a few rasters each frame instead of resampled. Wide ones
// (the same button on a big screen) step a little coarser. Both are placed with the drawing's
// middle on where the asked one stands, so the frames of a pulse within one step look the same
// (and are not drawn again). Bigger ones are resampled from their step's raster, as a step of
// theirs is wide enough to see.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/Image.hpp"
#include "render/RasterSteps.hpp"
#include "render/SvgArt.hpp"

namespace fp::render {

class ArtCache {
public:
    // A rectangle of pixels.
    struct Cover {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
    };
    // A raster of a drawing: pixel (px, py) shows drawing point (px / scaleX, py / scaleY).
    struct Raster {
        const Image* image = nullptr;  // null when the drawing is too large to cache at that scale
        double scaleX = 1;
        double scaleY = 1;
        bool fine = false;  // a fine step's: drawn at its own scale when axis-aligned
        Cover opaque;       // a fine step's raster pixels that are all fully opaque
        // A fine step's raster is placed with the drawing's middle (in its own units) on the
        // asked middle, so a pulse about it looks the same all through a step.
        double middleX = 0, middleY = 0;
    };

    // The steps (RasterSteps.hpp), named here for the cache's callers.
    static constexpr double kTolerance = RasterSteps::kTolerance;
    static constexpr int kRastersPerArt = 6;
    static constexpr double kFineStep = RasterSteps::kFineStep;
    static constexpr double kFineMaxSide = RasterSteps::kFineMaxSide;
    static constexpr double kSmallStep = RasterSteps::kSmallStep;
    static constexpr double kSmallSide = RasterSteps::kSmallSide;
    // Fine rasters of one drawing are kept while they take at most kFineBytesPerArt, so a
    // twinkle swinging across thirty steps keeps one for each; beyond that, the latest
    // kFineRastersPerArt of them.
    static constexpr int kFineRastersPerArt = 24;
    static constexpr std::size_t kFineBytesPerArt = 2u << 20;
    // Turned drawings (a brush held at a slant) get rasters made at their turn, drawn pixel
    // for pixel instead of resampled; this many per drawing, the latest used kept.
    static constexpr int kTurnedPerArt = 2;
    static constexpr long long kMaxRasterPixels = 6000LL * 6000LL;

    explicit ArtCache(std::size_t budgetBytes = 256u << 20);

    // The raster for drawing `art` at scale (scaleX, scaleY) (signs are ignored), made now
    // if no cached one is within tolerance. Non-finite or zero scales give an empty raster.
    // The image pointer is good until the next call on this cache.
    Raster raster(const std::shared_ptr<SvgArt>& art, double scaleX, double scaleY);

    // Alpha (0..255) of the drawing at its own point (x, y), from a cached raster (made at
    // scale 1 if there is none, and dropped once one is made for drawing). 0 outside the
    // drawing.
    int alphaAt(const std::shared_ptr<SvgArt>& art, double x, double y);

    // The raster for drawing `art` through the device transform `m`: raster() at the
    // lengths of its transformed unit axes.
    Raster rasterAt(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m);

    // The digest (render/Look.hpp) of the pixels draw() puts down for `art` through `m` at
    // `alpha`: known only when the raster is copied on whole pixels. Makes no raster: a
    // drawing coming in is rastered when it is first drawn.
    std::uint64_t look(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m, double alpha);

    // When `m` turns `art` (beyond rounding crumbs): its raster made at that very turn, made
    // now if there is none, to be drawn pixel for pixel with paintRaster(.., Raster{}, ..)
    // through `at` (whole-pixel translation). Null when `m` does not turn it or it is too
    // large; the image pointer is good until the next call on this cache.
    const Image* turnedRaster(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m,
                              cairo_matrix_t& at);
    // The screen pixels that draw() covers with fully opaque ones for `art` through `m` at
    // `alpha` (a fine step's raster copied whole); empty when none is known.
    Cover cover(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m, double alpha);

    // Draws `art` onto `cr` at the context's current transform, from the cache.
    void draw(cairo_t* cr, const std::shared_ptr<SvgArt>& art, double alpha = 1.0);
    // Draws `raster` (an image of `from`) onto `cr` at its current transform as draw() does.
    // Uses nothing but its arguments, so it may run on any thread.
    static void paintRaster(cairo_t* cr, cairo_surface_t* raster, const Raster& from, double alpha);

    void clear();
    int rasterisations() const { return rasterisations_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t budget() const { return budget_; }
    // The scale of the design on the screen (the stage's stretch, x and y apart): steps are
    // counted from it. A new one drops every raster.
    void setBaseScale(double scaleX, double scaleY);
    // A new budget; rasters beyond it go at once, least recently used first.
    void setBudget(std::size_t bytes);

    // Releasing what nobody shows: keep() every drawing still in use, then
    // releaseUnkept() drops the rasters of all others and forgets the marks. Returns the
    // bytes released.
    void keep(const SvgArt* art);
    std::size_t releaseUnkept();

private:

    struct Entry {
        double step = kTolerance;
        long bucketX = 0;
        long bucketY = 0;
        bool uniform = false;  // made at one scale on both axes, both counted from the x base
        double scaleX = 1;
        double scaleY = 1;
        Image image;
        std::uint64_t lastUse = 0;
        Cover opaque;
        bool forHits = false;  // made by alphaAt() alone, never drawn
    };
    // A raster of the drawing through a turning linear part (xx, yx, xy, yy): its pixel
    // (0, 0) lies at (originX, originY) device pixels from where the drawing's origin falls.
    struct Turned {
        double xx = 1, yx = 0, xy = 0, yy = 1;
        int originX = 0, originY = 0;
        Image image;
        std::uint64_t lastUse = 0;
    };
    struct Slot {
        std::shared_ptr<SvgArt> art;
        std::vector<Entry> entries;
        std::vector<Turned> turned;
        bool kept = false;
    };

    // Where a drawing at a scale falls: nothing to draw, its vectors (too large to raster),
    // or the raster of a step, at that step's own scale.
    struct Plan {
        enum Kind { Nothing, Vectors, Rastered } kind = Nothing;
        double scaleX = 0, scaleY = 0;  // asked (Vectors) or the step's own (Rastered)
        double step = kTolerance;
        long bucketX = 0, bucketY = 0;
        bool uniform = false;
        bool fine() const { return step != kTolerance; }
        bool centred() const { return ArtCache::centred(step); }
    };
    // Whether a step's rasters are placed with the drawing's middle on the asked one.
    static bool centred(double step) { return step != kTolerance; }
    Plan plan(const SvgArt* art, double scaleX, double scaleY) const;
    Entry* find(Slot& slot, double step, long bx, long by, bool uniform);
    Entry& make(Slot& slot, double step, long bx, long by, bool uniform);
    void dropHitRasters(Slot& slot);
    static Raster rasterOf(const Slot& slot, const Entry& e);
    const Turned* turned(const std::shared_ptr<SvgArt>& art, const cairo_matrix_t& m);
    void evictOverBudget();

    std::unordered_map<const SvgArt*, Slot> slots_;
    std::size_t budget_;
    double baseX_ = 1, baseY_ = 1;
    std::size_t bytes_ = 0;
    std::uint64_t useClock_ = 0;
    int rasterisations_ = 0;
};

}  // namespace fp::render
