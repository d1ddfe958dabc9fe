#pragma once
// SVG art in the browser, rasterised once per (drawing, raster step) as the desktop's art
// cache does (render/RasterStepRules.hpp: steps counted from the stage's stretch, fine
// steps for small rasters, a step's raster always made at the step's own scale), so an
// object gets the same raster whatever was drawn before and a fine raster shown unturned is
// copied on whole pixels. The drawings are the page's, decoded once as the assets loaded.
// UI thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/web/canvas/CanvasDrawing.hpp"
#include "platform/web/canvas/CanvasSurface.hpp"
#include "render/PixelRect.hpp"
#include "runtime/Matrix.hpp"

namespace fp::platform::web {

class WebArtCache {
public:
    // The most rasters kept of one drawing, fine ones and others apart; the least recently
    // used goes first.
    static constexpr std::size_t kFineRastersPerArt = 24;
    static constexpr std::size_t kRastersPerArt = 6;

    // The stretch of the screen that steps count from; rasters of another base are dropped.
    void setBaseScale(double scaleX, double scaleY);
    // The most bytes of rasters kept: past it the least recently used go, never the newest.
    void setBudget(std::size_t bytes);
    std::size_t bytes() const { return bytes_; }
    // The raster `drawing` is drawn from through `m` (its units -> device pixels): made at
    // (scaleX, scaleY) pixels per unit; none when it cannot be made (too large, flat).
    struct Raster {
        const canvas::CanvasSurface* surface = nullptr;
        double scaleX = 0, scaleY = 0;
        bool fine = false;
        // How it is laid through `m`.
        canvas::RasterPlacement at(const runtime::Matrix& m) const {
            return {m, scaleX, scaleY, fine};
        }
    };
    Raster raster(const canvas::CanvasDrawing& drawing, const runtime::Matrix& m);
    // Draws `drawing` onto `target` through `m` (its units -> the target's pixels) at
    // `alpha`, within `clips`.
    void draw(canvas::CanvasSurface& target, const canvas::CanvasDrawing& drawing,
              const runtime::Matrix& m, double alpha, std::span<const canvas::CanvasRect> clips);
    // The digest (render/Look.hpp) of the pixels draw() puts down for `drawing` through `m`
    // at `alpha`: known when a raster is copied on whole pixels.
    std::uint64_t look(const canvas::CanvasDrawing& drawing, const runtime::Matrix& m,
                       double alpha);
    // The device pixels draw() covers with fully opaque ones through `m` at `alpha` (a fine
    // raster copied on whole pixels, read back once); empty when it cannot say.
    fp::render::PixelRect cover(const canvas::CanvasDrawing& drawing, const runtime::Matrix& m,
                                double alpha);
    // The alpha (0..255) of `drawing` at its point (x, y), read from its newest raster (one
    // at its own scale when it has none); 0 outside it, 255 when it is too large to raster.
    int alphaAt(const canvas::CanvasDrawing& drawing, double x, double y);
    // How many rasters were made, for tests.
    std::uint64_t rasterisations() const { return rasterisations_; }

private:
    struct Entry {
        double step;
        long bucketX, bucketY;
        bool uniform;
        double scaleX, scaleY;
        canvas::CanvasSurface raster;
        std::uint64_t lastUse;
        std::size_t bytes;
        std::optional<fp::render::PixelRect> opaque = {};  // once asked
    };
    void evictOverBudget();
    Entry* rasterFor(const canvas::CanvasDrawing& drawing, const runtime::Matrix& m);
    Entry* rasterFor(const canvas::CanvasDrawing& drawing, double scaleX, double scaleY);

    std::map<std::string, std::vector<Entry>, std::less<>> rasters_;
    double baseX_ = 1, baseY_ = 1;
    std::uint64_t useClock_ = 0;
    std::uint64_t rasterisations_ = 0;
    std::size_t bytes_ = 0;
    std::size_t budget_ = SIZE_MAX;
};

}  // namespace fp::platform::web
