#include "render/BrushStrokes.hpp"

#include <gtest/gtest.h>

namespace fp::render {
namespace {

// A mask with a filled ellipse: a shape that does not fill its box.
Image ellipseMask(int w, int h) {
    Image mask(w, h);
    cairo_t* cr = cairo_create(mask.surface());
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, w / 2.0, h / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_destroy(cr);
    return mask;
}

// The share of the mask's painted pixels that the first `fraction` of the strokes covers.
double coverage(const Image& mask, const BrushStrokes& strokes, double fraction) {
    Image painted(mask.width(), mask.height());
    cairo_t* cr = cairo_create(painted.surface());
    cairo_set_line_width(cr, strokes.brushWidth());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokes.appendPath(cr, fraction);
    cairo_stroke(cr);
    cairo_destroy(cr);
    int total = 0, covered = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.alpha(x, y) == 0) continue;
            ++total;
            if (painted.alpha(x, y) > 0) ++covered;
        }
    }
    return total ? double(covered) / total : 0;
}

TEST(BrushStrokes, TheWholePathPaintsTheWholeShapeAndPartsPaintAShare) {
    Image mask = ellipseMask(180, 120);
    for (StrokePattern p : {StrokePattern::Rows, StrokePattern::Columns, StrokePattern::Spiral}) {
        BrushStrokes strokes(mask, p);
        ASSERT_GT(strokes.length(), 0) << int(p);
        EXPECT_EQ(coverage(mask, strokes, 0), 0) << int(p);
        double half = coverage(mask, strokes, 0.5);
        EXPECT_GT(half, 0.25) << int(p);
        EXPECT_LT(half, 0.8) << int(p);
        EXPECT_LT(coverage(mask, strokes, 0.2), half) << int(p);
        EXPECT_GT(coverage(mask, strokes, 1.0), 0.995) << int(p);
    }
}

TEST(BrushStrokes, AnEmptyOrBlankShapeHasNoStrokes) {
    EXPECT_EQ(BrushStrokes(Image(), StrokePattern::Rows).length(), 0);
    Image blank(50, 50);
    for (StrokePattern p : {StrokePattern::Rows, StrokePattern::Columns, StrokePattern::Spiral}) {
        BrushStrokes strokes(blank, p);
        EXPECT_TRUE(strokes.points().empty()) << int(p);
    }
}

TEST(BrushStrokes, ATinyShapeIsStillPainted) {
    Image dot(2, 1);
    cairo_t* cr = cairo_create(dot.surface());
    cairo_paint(cr);
    cairo_destroy(cr);
    for (StrokePattern p : {StrokePattern::Rows, StrokePattern::Columns, StrokePattern::Spiral}) {
        EXPECT_GT(coverage(dot, BrushStrokes(dot, p), 1.0), 0.99) << int(p);
    }
}

}  // namespace
}  // namespace fp::render
