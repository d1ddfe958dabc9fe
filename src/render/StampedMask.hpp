#pragma once
// Where a soft round brush has passed over a drawing, as an alpha mask at device
// resolution: w x h drawing units at (scaleX, scaleY) pixels per unit, every pixel starting
// unpainted. Each stroke stamps just its own segment, and each call says which part of the
// drawing it changed, so only that part needs drawing again. The closing fill spreads a soft
// disc from one point until the whole mask is painted. UI thread only.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "render/api/MaskGeometry.hpp"
#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

class StampedMask {
public:
    // The inner share of the brush's width that paints fully; the rest fades out.
    static constexpr double kCore = 0.7;

    // Non-finite or non-positive sizes or scales give an empty mask that paints nothing.
    StampedMask(double width, double height, double scaleX, double scaleY);
    ~StampedMask();
    StampedMask(const StampedMask&) = delete;
    StampedMask& operator=(const StampedMask&) = delete;

    bool empty() const { return surface_ == nullptr; }
    double width() const { return geometry_.width(); }
    double height() const { return geometry_.height(); }
    double scaleX() const { return geometry_.scaleX(); }
    double scaleY() const { return geometry_.scaleY(); }
    // The A8 surface, pixel (px, py) covering drawing point (px / scaleX, py / scaleY).
    cairo_surface_t* surface() const { return surface_; }

    // Stamps a round brush `brushWidth` units across all along the segment (a dab when the
    // ends meet). Returns the changed part in drawing units, within the mask; empty when
    // nothing could change.
    runtime::Rect stampSegment(runtime::Point from, runtime::Point to, double brushWidth);
    // Paints a soft disc around `centre` whose radius grows with `fraction` (0..1) until, at
    // 1, every pixel is painted. Returns the changed part, as stampSegment.
    runtime::Rect fillFrom(runtime::Point centre, double fraction);
    // As fillFrom, saying what it changed more closely: the ring the fill grew by (all of
    // the disc when it spreads from elsewhere than last time), in at most kFillParts pieces
    // within the mask (drawing units). Returns how many; 0 when nothing changed.
    static constexpr std::size_t kFillParts = MaskGeometry::kFillParts;
    std::size_t fillFrom(runtime::Point centre, double fraction,
                         runtime::Rect (&parts)[kFillParts]);
    // Every pixel painted (after fillFrom reached 1).
    bool full() const { return full_; }

    // The mask's alpha (0..255) at drawing point (x, y); 0 outside.
    int alphaAt(double x, double y) const;

private:
    struct Coat {
        double reach = 0;  // drawing units from the shape
        double alpha = 1;
    };
    struct Run {
        int from = 0, to = 0;  // pixels [from, to) of a row
    };
    template <class Distance2, class Spans>
    void coat(int x0, int y0, int x1, int y1, const Coat (&coats)[2], Distance2 distance2,
              Spans spans, bool over);
    void pixelsOf(const runtime::Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    MaskGeometry geometry_;
    cairo_surface_t* surface_ = nullptr;
    bool full_ = false;
    // Where the closing fill spreads from, and how far its core has reached.
    runtime::Point fillCentre_{NAN, NAN};
    double filledRadius_ = 0;
    // Scratch for coat(), kept so a stamp makes no allocation once it has grown.
    std::vector<double> columns_;
};

}  // namespace fp::render
