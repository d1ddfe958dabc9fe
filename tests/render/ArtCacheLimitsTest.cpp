// How many rasters the art cache keeps of one drawing, by kind, whatever its budget: the
// latest used stay, the oldest beyond the count go, and one drawing's rasters never push out
// another's.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/ArtCache.hpp"

namespace fp::render {
namespace {

std::shared_ptr<SvgArt> roundArt() {  // 120 x 120
    return SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/round_up.svg");
}

// `count` scales, each `step` (relative) beyond the one before.
std::vector<double> scalesApart(double from, double step, int count) {
    std::vector<double> scales;
    for (int i = 0; i < count; ++i) scales.push_back(from * std::pow(1 + step, i));
    return scales;
}

// Whether asking for `art` at `scale` made a new raster.
bool madeAnew(ArtCache& cache, const std::shared_ptr<SvgArt>& art, double scale) {
    const int before = cache.rasterisations();
    cache.raster(art, scale, scale);
    return cache.rasterisations() > before;
}

TEST(ArtCacheLimits, EachDrawingKeepsItsLatestRastersOfEachStepKind) {
    struct Case {
        const char* kind;
        double from;  // scales at which the raster is of that kind
        double apart;
        int kept;
        bool fine;
    } cases[] = {
        {"big (coarse steps)", 7.0, 3 * ArtCache::kTolerance, ArtCache::kRastersPerArt, false},
        {"wide (placed centred)", 4.0, 2 * RasterSteps::kWideStep, ArtCache::kFineRastersPerArt,
         true},
        {"small (fine steps)", 1.0, 3 * ArtCache::kFineStep, ArtCache::kFineRastersPerArt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ArtCache cache;  // a budget far beyond what these take
        auto art = roundArt();
        const auto scales = scalesApart(c.from, c.apart, c.kept + 2);
        for (double s : scales) ASSERT_TRUE(madeAnew(cache, art, s)) << s;
        ASSERT_EQ(cache.raster(art, scales.back(), scales.back()).fine, c.fine);
        // Newest first, so that asking never drops one still to be asked for.
        for (int i = int(scales.size()) - 1; i >= 2; --i)
            EXPECT_FALSE(madeAnew(cache, art, scales[size_t(i)])) << "kept: " << scales[size_t(i)];
        EXPECT_TRUE(madeAnew(cache, art, scales[1])) << "the oldest beyond the count went";
    }
}

TEST(ArtCacheLimits, OneDrawingsRastersNeverPushOutAnothers) {
    ArtCache cache;
    auto first = roundArt(), second = roundArt();
    const auto scales = scalesApart(4.0, 3 * ArtCache::kTolerance, ArtCache::kRastersPerArt);
    for (double s : scales) cache.raster(first, s, s);
    for (double s : scalesApart(8.0, 3 * ArtCache::kTolerance, 3 * ArtCache::kRastersPerArt))
        cache.raster(second, s, s);
    for (double s : scales) EXPECT_FALSE(madeAnew(cache, first, s)) << s;
}

TEST(ArtCacheLimits, TurnedRastersKeepTheLatestTurnsOnly) {
    ArtCache cache;
    auto art = roundArt();
    const auto turnedBy = [&](double degrees) {
        const double r = degrees * M_PI / 180;
        const cairo_matrix_t m{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 100, 20};
        cairo_matrix_t at;
        const int before = cache.rasterisations();
        const bool made = cache.turnedRaster(art, m, at) != nullptr;
        EXPECT_TRUE(made) << degrees;
        return cache.rasterisations() > before;
    };
    std::vector<double> turns;
    for (int i = 0; i < ArtCache::kTurnedPerArt + 1; ++i) turns.push_back(10 + 7 * i);
    for (double t : turns) ASSERT_TRUE(turnedBy(t));
    for (size_t i = turns.size() - 1; i >= 1; --i)
        EXPECT_FALSE(turnedBy(turns[i])) << "kept: " << turns[i];
    EXPECT_TRUE(turnedBy(turns[0])) << "the oldest turn beyond the count went";
}

TEST(ArtCacheLimits, ADrawingTooLargeAtAScaleIsNotCached) {
    ArtCache cache;
    auto art = roundArt();
    // 120 pixels a side: past kMaxRasterPixels a little above scale 50.
    const double over = std::sqrt(double(ArtCache::kMaxRasterPixels)) / 120 * 1.05;
    EXPECT_EQ(cache.raster(art, over, over).image, nullptr);
    EXPECT_EQ(cache.bytes(), 0u) << "nothing of it is kept";
    EXPECT_NE(cache.raster(art, 8, 8).image, nullptr);
    EXPECT_EQ(cache.bytes(), 960u * 960 * 4);
}

}  // namespace
}  // namespace fp::render
