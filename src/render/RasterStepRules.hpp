#pragma once
// The one rule for rasters and whole pixels, for SVG art, bitmaps shown scaled and the
// reveal's masked art alike, whatever draws them: the scale a raster is made at (steps a
// relative tolerance apart, finer for small rasters, counted from a base scale: the
// screen's own for art), and when a raster is shown one of its pixels per device pixel
// (then copied on whole pixels, not resampled). The cairo blit is RasterSteps.hpp's.

#include "render/api/WholePixels.hpp"
#include "runtime/Matrix.hpp"

namespace fp::render::RasterSteps {

// Relative difference between an asked and a made scale that still reuses the raster.
constexpr double kTolerance = 0.02;
// Rasters of at most kFineMaxSide pixels on their longer side step by kFineStep, those of at
// most kSmallSide by kSmallStep: about a pixel a step, and at most half a step (under a
// pixel, within the changed-area margin) off the asked scale.
constexpr double kFineStep = 0.005;
constexpr double kFineMaxSide = 400;
constexpr double kSmallStep = 0.01;
constexpr double kSmallSide = 100;

// Wide rasters (over kFineMaxSide, at most kWideMaxSide pixels on their longer side: a
// pulsing button on a big screen) may step by kWideStep too, where a caller places them
// centred on the asked box (wholeOrigin): at most kWideMaxSide * kWideStep / 4 pixels (1.5)
// and a rounding off each side, within the changed-area margin. Resampling one every frame
// costs far more than copying it.
constexpr double kWideStep = 0.0075;
constexpr double kWideMaxSide = 800;

// The relative step of a raster `longerSide` pixels across.
double stepFor(double longerSide);
// The same, with wide rasters placed centred: kWideStep for them.
double centredStepFor(double longerSide);
// Fine steps are drawn at their own scale on whole pixels; the tolerance's are resampled.
inline bool fine(double step) {
    return step != kTolerance;
}
// The step `scale` falls in, counted from `base`, and the one scale that step's raster is
// made at (whoever asks first, the raster is the same).
long bucketOf(double scale, double base, double step);
double scaleOf(long bucket, double base, double step);

// The device pixel a raster copied whole through `m` puts its top-left pixel on: where `m`
// puts the drawing's origin, or, for a raster placed centred on the asked box, the middle
// of the drawing (`middleX`, `middleY`, in its own units) on the asked middle.
struct Origin {
    long x = 0, y = 0;
};
Origin wholeOrigin(const runtime::Matrix& m, double scaleX, double scaleY, double middleX = 0,
                   double middleY = 0);

}  // namespace fp::render::RasterSteps
