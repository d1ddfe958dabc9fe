#include "render/ArtCache.hpp"
#include "render/RasterSteps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "render/ArtworkError.hpp"
#include "render/DamageTracker.hpp"
#include "render/Image.hpp"
#include "render/Look.hpp"
#include "runtime/Matrix.hpp"

namespace fp::render {
namespace {

std::shared_ptr<SvgArt> roundArt() {
    return SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/round_up.svg");
}

TEST(SvgArt, ReadsItsOwnSize) {
    auto art = roundArt();
    EXPECT_DOUBLE_EQ(art->width(), 120);
    EXPECT_DOUBLE_EQ(art->height(), 120);
}

TEST(SvgArt, MissingOrBrokenFilesNameTheFile) {
    struct Case {
        std::string text;
        std::string fault;
    };
    for (const Case& c : {Case{"", "is empty"}, Case{"<svg", "is not a valid SVG"},
                          Case{"not xml at all", "is not a valid SVG"}}) {
        try {
            SvgArt::fromText(c.text, "broken.svg");
            ADD_FAILURE() << "expected an error for: " << c.text;
        } catch (const ArtworkError& e) {
            EXPECT_EQ(e.file(), "broken.svg");
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(SvgArt::load("/nonexistent/x.svg"), ArtworkError);
}

TEST(SvgArt, ADeferredDrawingThatCannotBeReadIsEmptyDrawsNothingAndSaysWhyEachTime) {
    auto art = SvgArt::deferred("/nonexistent/x.svg");
    EXPECT_FALSE(art->parsed());
    EXPECT_EQ(art->width(), 0);
    EXPECT_TRUE(art->parsed());
    ArtCache cache;
    auto drawn = cache.raster(art, 1.0, 1.0);  // the smallest raster, left blank
    ASSERT_NE(drawn.image, nullptr);
    EXPECT_EQ(drawn.image->alpha(0, 0), 0);
    for (int i = 0; i < 2; ++i) {
        try {
            art->parse();
            ADD_FAILURE() << "expected an error";
        } catch (const ArtworkError& e) {
            EXPECT_EQ(e.file(), "/nonexistent/x.svg");
            EXPECT_NE(e.fault().find("is missing"), std::string::npos) << e.what();
        }
    }
}

TEST(ArtCache, RasterisesOncePerScaleWithinTolerance) {
    ArtCache cache;
    auto art = roundArt();
    auto first = cache.raster(art, 1.0, 1.0);
    ASSERT_NE(first.image, nullptr);
    EXPECT_EQ(first.image->width(), 120);
    cache.raster(art, 1.002, 0.998);  // within a (fine) step: the same raster
    cache.raster(art, -1.0, 1.0);     // a mirror image needs no new raster
    EXPECT_EQ(cache.rasterisations(), 1);

    auto bigger = cache.raster(art, 2.0, 1.0);  // non-uniform scale beyond tolerance
    EXPECT_EQ(cache.rasterisations(), 2);
    EXPECT_NEAR(bigger.image->width(), 240, 1) << "the nearest step's size";
    EXPECT_EQ(bigger.image->height(), 120);
    cache.raster(art, 1.0, 1.0);  // the first raster is still there
    EXPECT_EQ(cache.rasterisations(), 2);
}

// Art turned back inside a turned parent (a brush) is drawn pixel for pixel, as unturned art
// is, not resampled: the turns' rounding crumbs are no turn.
TEST(ArtCache, ArtTurnedBackIsDrawnPixelForPixel) {
    struct Case {
        double degrees;
        bool pixelForPixel;
    };
    for (const Case& c : {Case{0, true}, Case{100, true}, Case{37.5, true}, Case{0.01, false}}) {
        runtime::Matrix turned = runtime::Matrix::compose(10, 20, 2, 2, c.degrees);
        runtime::Matrix back = runtime::Matrix::compose(0, 0, 1, 1, -c.degrees);
        if (c.pixelForPixel) {
            const runtime::Matrix m = turned * back;
            const cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
            EXPECT_TRUE(RasterSteps::pixelForPixel(cm, 2, 2)) << c.degrees << " and back";
        } else {
            const cairo_matrix_t cm{turned.a, turned.b, turned.c, turned.d, turned.tx, turned.ty};
            EXPECT_FALSE(RasterSteps::pixelForPixel(cm, 2, 2)) << "turned " << c.degrees;
        }
    }
    const cairo_matrix_t scaled{2.02, 0, 0, 2, 0, 0};
    EXPECT_FALSE(RasterSteps::pixelForPixel(scaled, 2, 2)) << "another scale is resampled";
}

// A twinkle swings a small drawing's scale across more fine steps than the fewest kept of
// a drawing: all of them are kept while they are small, so after the first swing it is
// copied, never rasterised again.
TEST(ArtCache, ATwinkleAcrossManyFineStepsIsRasterisedOnlyInItsFirstSwing) {
    ArtCache cache;
    auto art = SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/red_square.svg");
    const auto swing = [&] {
        constexpr int kFrames = 120;
        for (int f = 0; f < kFrames; ++f) {  // 60 down to 42 pixels across and back
            const double s = 0.6 * (0.85 + 0.15 * std::cos(2 * M_PI * f / kFrames));
            cache.raster(art, s, s);
        }
    };
    swing();
    const int first = cache.rasterisations();
    EXPECT_GT(first, ArtCache::kFineRastersPerArt) << "the swing crosses that many steps";
    swing();
    EXPECT_EQ(cache.rasterisations(), first);
}

TEST(ArtCache, SmallDrawingsAreCopiedFromAFineStepOnWholePixelsOnTheirMiddleBigOnesResampled) {
    ArtCache cache;
    auto art = roundArt();
    const double scale = 1.0123;  // between two fine steps
    Image drawn(200, 200), copied(200, 200);
    cairo_t* cr = cairo_create(drawn.surface());
    cairo_translate(cr, 10.4, 20.6);
    cairo_scale(cr, scale, scale);
    cache.draw(cr, art);
    cairo_destroy(cr);
    auto r = cache.raster(art, scale, scale);
    ASSERT_TRUE(r.fine);
    EXPECT_NEAR(r.scaleX, scale, scale * ArtCache::kFineStep / 2);
    // Placed on the drawing's middle, on whole pixels.
    const cairo_matrix_t asked{scale, 0, 0, scale, 10.4, 20.6};
    const auto at = RasterSteps::wholeOrigin(asked, r.scaleX, r.scaleY, 60, 60);
    EXPECT_EQ(r.middleX, 60);
    cr = cairo_create(copied.surface());
    cairo_set_source_surface(cr, r.image->surface(), double(at.x), double(at.y));
    cairo_paint(cr);
    cairo_destroy(cr);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(drawn.pixel(x, y), copied.pixel(x, y)) << "at " << x << ", " << y;

    auto big = cache.raster(art, 8 * scale, 8 * scale);  // 972 pixels across
    EXPECT_FALSE(big.fine);
    EXPECT_NEAR(big.scaleX, 8 * scale, 8 * scale * ArtCache::kTolerance / 2);
}

// A wide drawing's pulse (the play button on a big screen) is copied on whole pixels from
// rasters placed on its middle: within the changed-area margin of where it stands, its
// opaque cover inside what it paints, and one look for every scale within a step, so those
// frames are not drawn again.
TEST(ArtCache, AWidePulseIsCopiedCentredWithinItsBoundsAndLooksTheSameWithinAStep) {
    ArtCache cache;
    auto art = roundArt();
    const double cx = 400.3, cy = 380.6;
    constexpr int kFrames = 40;
    std::set<std::uint64_t> looks;
    double lastScale = 0;
    std::uint64_t lastLook = kUnknownLook;
    for (int f = 0; f <= kFrames; ++f) {
        const double s = 5.0 * (1 + 0.1 * f / kFrames);  // 600 to 660 pixels across
        SCOPED_TRACE(s);
        cairo_matrix_t m;
        cairo_matrix_init(&m, s, 0, 0, s, cx - 60 * s, cy - 60 * s);
        Image drawn(800, 800);
        cairo_t* cr = cairo_create(drawn.surface());
        cairo_set_matrix(cr, &m);
        cache.draw(cr, art);
        cairo_destroy(cr);
        const auto r = cache.raster(art, s, s);
        ASSERT_TRUE(r.fine);
        int left = 800, top = 800, right = 0, bottom = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 800; ++x)
                if (drawn.alpha(x, y) > 0) {
                    left = std::min(left, x), right = std::max(right, x + 1);
                    top = std::min(top, y), bottom = std::max(bottom, y + 1);
                }
        constexpr int kMargin = DamageTracker::kMargin;
        EXPECT_GE(left, std::floor(m.x0) - kMargin);
        EXPECT_GE(top, std::floor(m.y0) - kMargin);
        EXPECT_LE(right, std::ceil(m.x0 + 120 * s) + kMargin);
        EXPECT_LE(bottom, std::ceil(m.y0 + 120 * s) + kMargin);
        EXPECT_NEAR((left + right) / 2.0, cx, 1.0) << "on its middle";
        const ArtCache::Cover c = cache.cover(art, m, 1);
        ASSERT_FALSE(c.empty());
        for (int y = c.y; y < c.y + c.height; ++y)
            for (int x = c.x; x < c.x + c.width; ++x)
                ASSERT_EQ(drawn.alpha(x, y), 255) << "covered at " << x << ", " << y;
        const std::uint64_t look = cache.look(art, m, 1);
        ASSERT_NE(look, kUnknownLook);
        if (r.scaleX == lastScale) {
            EXPECT_EQ(look, lastLook) << "the same raster, the same place";
        }
        lastScale = r.scaleX;
        lastLook = look;
        looks.insert(look);
    }
    EXPECT_LT(looks.size(), kFrames / 2u) << "most frames within a step look the same";
}

// A turned drawing is drawn from a raster made at its turn: once per turn, and as its
// vectors would draw it there.
TEST(ArtCache, ATurnedDrawingIsRasterisedOncePerTurnAndLooksAsItsVectors) {
    ArtCache cache;
    auto art = roundArt();
    Image drawn(200, 200), vectors(200, 200);
    const auto turnedAt = [](cairo_t* cr, double degrees) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, 100, 20);
        cairo_rotate(cr, degrees * M_PI / 180);
        cairo_scale(cr, 1.1, 0.9);
    };
    cairo_t* cr = cairo_create(drawn.surface());
    for (int i = 0; i < 3; ++i) {
        turnedAt(cr, 40);
        cache.draw(cr, art);
    }
    EXPECT_EQ(cache.rasterisations(), 1) << "one raster for one turn, however often drawn";
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    turnedAt(cr, 40);
    cache.draw(cr, art);
    cairo_destroy(cr);
    cr = cairo_create(vectors.surface());
    turnedAt(cr, 40);
    art->draw(cr);
    cairo_destroy(cr);
    int worst = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((drawn.pixel(x, y) >> shift) & 0xFF) -
                                                 int((vectors.pixel(x, y) >> shift) & 0xFF)));
    EXPECT_LE(worst, 2) << "the turned raster shows what the vectors draw";

    cr = cairo_create(drawn.surface());
    turnedAt(cr, 41);
    cache.draw(cr, art);
    cairo_destroy(cr);
    EXPECT_EQ(cache.rasterisations(), 2) << "another turn, another raster";
}

TEST(ArtCache, DegenerateScalesDrawNothing) {
    ArtCache cache;
    auto art = roundArt();
    for (double s : {0.0, 1e-9, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(cache.raster(art, s, 1.0).image, nullptr) << s;
    }
    EXPECT_EQ(cache.rasterisations(), 0);
    // Far too large to cache: no raster, drawing goes straight through the vectors.
    EXPECT_EQ(cache.raster(art, 1000, 1000).image, nullptr);
}

TEST(ArtCache, KeepsWithinItsBudgetDroppingTheOldest) {
    ArtCache cache(120 * 4 * 120 * 3);  // room for three rasters at scale 1
    auto art = roundArt();
    for (int i = 0; i < 5; ++i) cache.raster(art, 1.0 + 0.1 * i, 1.0);
    EXPECT_LE(cache.bytes(), 120u * 4 * 120 * 3 * 2);
    int before = cache.rasterisations();
    cache.raster(art, 1.4, 1.0);  // the newest stays
    EXPECT_EQ(cache.rasterisations(), before);

    // Turned rasters count against the same budget, whichever drawings they are of.
    std::vector<std::shared_ptr<SvgArt>> arts;
    Image target(200, 200);
    cairo_t* cr = cairo_create(target.surface());
    for (int i = 0; i < 6; ++i) {
        arts.push_back(roundArt());
        cairo_identity_matrix(cr);
        cairo_rotate(cr, (10 + i) * M_PI / 180);
        cache.draw(cr, arts.back());
        EXPECT_LE(cache.bytes(), 120u * 4 * 120 * 3 * 2) << "after turned drawing " << i;
    }
    cairo_destroy(cr);
}

TEST(ArtCache, AlphaIsZeroInTheTransparentCornerOfARoundDrawing) {
    ArtCache cache;
    auto art = roundArt();
    EXPECT_EQ(cache.alphaAt(art, 3, 3), 0);
    EXPECT_EQ(cache.alphaAt(art, 60, 60), 255);
    EXPECT_EQ(cache.alphaAt(art, -1, 60), 0);
    EXPECT_EQ(cache.alphaAt(art, 120, 60), 0);
}

// Looking (whether an item changed) and asking a big drawing's opaque cover make no raster:
// a screen coming in is rastered as it is drawn. The look is the same before and after.
TEST(ArtCache, ALookIsTakenFromTheStepAloneAndMakesNoRaster) {
    ArtCache cache;
    auto art = roundArt();
    struct Case {
        cairo_matrix_t m;
        const char* what;
    };
    for (const Case& c : {Case{{1, 0, 0, 1, 10, 20}, "small, on whole pixels"},
                          Case{{1.37, 0, 0, 1.37, 3, 4}, "small, between steps"},
                          Case{{6, 0, 0, 6, 0, 0}, "big, at a step"},
                          Case{{6.1, 0, 0, 5.3, 0.5, 0}, "big, stretched"}}) {
        const int made = cache.rasterisations();
        const std::uint64_t before = cache.look(art, c.m, 1.0);
        EXPECT_EQ(cache.bytes(), 0u) << c.what;
        if (c.m.xx > 2) {
            EXPECT_TRUE(cache.cover(art, c.m, 1.0).empty()) << c.what;
        }
        EXPECT_EQ(cache.rasterisations(), made) << c.what;
        cache.rasterAt(art, c.m);
        EXPECT_EQ(cache.look(art, c.m, 1.0), before) << c.what;
        cache.clear();
    }
    EXPECT_EQ(cache.look(art, {1e9, 0, 0, 1e9, 0, 0}, 1.0), kUnknownLook) << "drawn from vectors";
    EXPECT_EQ(cache.look(art, {0, 0, 0, 0, 0, 0}, 1.0), kBlankLook);
}

// A hit test before the drawing is shown rasters it at its own size; once it is drawn at the
// screen's scale that raster goes, and hit tests read the drawn one.
TEST(ArtCache, AHitTestsRasterGoesOnceTheDrawingHasOneOfItsOwn) {
    ArtCache cache;
    auto art = roundArt();
    EXPECT_EQ(cache.alphaAt(art, 60, 60), 255);
    EXPECT_EQ(cache.bytes(), 120u * 120 * 4);
    const auto drawn = cache.raster(art, 2.0, 2.0);
    ASSERT_NE(drawn.image, nullptr);
    EXPECT_EQ(cache.bytes(), std::size_t(drawn.image->stride()) * drawn.image->height());
    const int made = cache.rasterisations();
    EXPECT_EQ(cache.alphaAt(art, 3, 3), 0);
    EXPECT_EQ(cache.alphaAt(art, 60, 60), 255);
    EXPECT_EQ(cache.rasterisations(), made);

    // Drawn at its own size, the hit test's raster is the drawing's and stays.
    auto other = roundArt();
    cache.alphaAt(other, 60, 60);
    const std::size_t before = cache.bytes();
    EXPECT_NE(cache.raster(other, 1.0, 1.0).image, nullptr);
    const auto bigger = cache.raster(other, 2.0, 2.0);
    ASSERT_NE(bigger.image, nullptr);
    EXPECT_EQ(cache.bytes(), before + std::size_t(bigger.image->stride()) * bigger.image->height())
        << "the drawn one is kept beside the new scale";
}


// A round button kept round on a stretched screen (the title's play button at full screen)
// is asked at one scale on both axes: it is made so, and its pulse falls in as many rasters
// as on an unstretched screen, so after one swing it is copied, never rasterised again.
TEST(ArtCache, ADrawingKeptRoundOnAStretchedScreenStepsBothAxesTogether) {
    ArtCache cache;
    cache.setBaseScale(1.875, 1.40625);  // 1024 x 768 stretched over 1920 x 1080
    auto art = roundArt();
    const auto swing = [&] {
        constexpr int kFrames = 60;
        for (int f = 0; f < kFrames; ++f) {
            const double s = 3.0 * (0.965 + 0.035 * std::cos(2 * M_PI * f / kFrames));
            const auto r = cache.raster(art, s, s);
            ASSERT_NE(r.image, nullptr);
            EXPECT_DOUBLE_EQ(r.scaleX, r.scaleY) << "made round";
        }
    };
    swing();
    const int first = cache.rasterisations();
    swing();
    EXPECT_EQ(cache.rasterisations(), first);
}

}  // namespace
}  // namespace fp::render
