// The closing fill grown step by step, each step painting only the ring it grew by, must
// leave the very pixels of one fill made at once to the same point.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "render/StampedMask.hpp"

namespace fp::render {
namespace {

using runtime::Point;
using runtime::Rect;

// The mask's pixels, row by row.
std::vector<unsigned char> pixelsOf(const StampedMask& mask) {
    cairo_surface_t* s = mask.surface();
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<unsigned char> pixels;
    for (int y = 0; y < h; ++y) pixels.insert(pixels.end(), data + y * stride, data + y * stride + w);
    return pixels;
}

// The first pixel where two masks differ, as "x,y: a vs b", or empty.
std::string firstDifference(const StampedMask& a, const StampedMask& b) {
    const auto pa = pixelsOf(a), pb = pixelsOf(b);
    const int w = cairo_image_surface_get_width(a.surface());
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i])
            return std::to_string(i % size_t(w)) + "," + std::to_string(i / size_t(w)) + ": " +
                   std::to_string(pa[i]) + " vs " + std::to_string(pb[i]);
    return pa.size() == pb.size() ? "" : "sizes differ";
}

void brushStrokes(StampedMask& mask) {
    mask.stampSegment({30, 40}, {120, 60}, 18);
    mask.stampSegment({120, 60}, {150, 20}, 18);
}

TEST(ClosingFill, GrownRingByRingItMatchesOneWholeFillAtEveryStep) {
    struct Case {
        const char* name;
        double scale;     // pixels a unit: a desktop, a tablet, a stretched window
        int steps;        // how many ticks the fill grows in
        bool ringPieces;  // through the overload that names the ring's pieces
    } cases[] = {
        {"desktop, 12 ticks, in pieces", 1, 12, true},
        {"tablet, 12 ticks, in pieces", 2, 12, true},
        {"stretched, 7 ticks, in pieces", 1.37, 7, true},
        {"desktop, 30 ticks, whole disc", 1, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Point from{150, 20};  // where the brush left off
        StampedMask grown(200, 100, c.scale, c.scale);
        brushStrokes(grown);
        for (int step = 1; step <= c.steps; ++step) {
            const double fraction = double(step) / c.steps;
            if (c.ringPieces) {
                Rect parts[StampedMask::kFillParts];
                grown.fillFrom(from, fraction, parts);
            } else {
                grown.fillFrom(from, fraction);
            }
            StampedMask whole(200, 100, c.scale, c.scale);
            brushStrokes(whole);
            whole.fillFrom(from, fraction);
            ASSERT_EQ(firstDifference(grown, whole), "") << "at step " << step;
        }
        EXPECT_TRUE(grown.full());
    }
}

TEST(ClosingFill, AFillThatMovesToAnotherPointMatchesOneWholeFillFromThere) {
    StampedMask grown(200, 100, 1.5, 1.5);
    brushStrokes(grown);
    Rect parts[StampedMask::kFillParts];
    grown.fillFrom({150, 20}, 0.3, parts);
    grown.fillFrom({40, 80}, 0.5, parts);  // spreads from elsewhere: all of its disc

    StampedMask whole(200, 100, 1.5, 1.5);
    brushStrokes(whole);
    whole.fillFrom({150, 20}, 0.3);
    whole.fillFrom({40, 80}, 0.5);
    EXPECT_EQ(firstDifference(grown, whole), "");
}

}  // namespace
}  // namespace fp::render
