// The brush mask of a reveal drawing: stamps along a segment, the part each stamp changes,
// the closing fill, and the paint it lets through on screen, redrawn only where it changed.
#include "render/StampedMask.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

#include "render/ArtGraphic.hpp"
#include "render/Image.hpp"
#include "render/ProgressGraphic.hpp"
#include "render/Renderer.hpp"
#include "render/RevealGraphic.hpp"
#include "runtime/BrushTrail.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Shape.hpp"
#include "support/WholeDrawing.hpp"

namespace fp::render {
namespace {

using runtime::Point;
using runtime::Rect;

bool holds(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() &&
           outer.bottom() >= inner.bottom();
}

TEST(StampedMask, AStrokePaintsAllAlongItsSegmentWithASoftEdgeAndNothingBeyond) {
    StampedMask mask(200, 100, 2, 2);  // two pixels a unit, as on a tablet
    ASSERT_FALSE(mask.empty());
    EXPECT_EQ(cairo_image_surface_get_width(mask.surface()), 400);
    EXPECT_EQ(cairo_image_surface_get_height(mask.surface()), 200);
    mask.stampSegment({20, 50}, {180, 50}, 30);
    for (double x = 20; x <= 180; x += 5) {
        EXPECT_EQ(mask.alphaAt(x, 50), 255) << "between the two moves too, at x " << x;
        EXPECT_EQ(mask.alphaAt(x, 50 + 15 * StampedMask::kCore - 1), 255) << x;
    }
    const int fringe = mask.alphaAt(100, 50 + 14);
    EXPECT_GT(fringe, 0);
    EXPECT_LT(fringe, 255) << "the brush's edge is soft";
    EXPECT_EQ(mask.alphaAt(100, 50 + 17), 0);
    EXPECT_EQ(mask.alphaAt(100, 20), 0);
    EXPECT_EQ(mask.alphaAt(196, 50), 0) << "round ends reach half the width past the ends";
    EXPECT_GT(mask.alphaAt(192, 50), 0);

    mask.stampSegment({100, 50 + 14}, {100, 50 + 14}, 30);
    EXPECT_EQ(mask.alphaAt(100, 50 + 14), 255) << "a dab where the brush rests on the edge";
}

// Every pixel whose centre lies well within the brush's core is painted fully and every one
// clear of its reach is left, whatever way the stroke runs and however the mask is stretched.
TEST(StampedMask, StrokesPaintTheWholeBrushWidthAtEveryAngle) {
    const Point start{60, 50};
    for (auto [angle, length, scaleX, scaleY] : {std::tuple{0.0, 40.0, 1.0, 1.0},
                                                 {30.0, 40.0, 1.0, 1.0},
                                                 {45.0, 25.0, 2.0, 2.0},
                                                 {90.0, 30.0, 1.0, 1.0},
                                                 {135.0, 40.0, 2.3, 1.4},
                                                 {200.0, 35.0, 1.0, 1.7},
                                                 {300.0, 0.4, 1.5, 1.5},
                                                 {0.0, 0.0, 1.0, 1.0}}) {
        StampedMask mask(120, 100, scaleX, scaleY);
        const double rad = angle * std::numbers::pi / 180;
        const Point end{start.x + length * std::cos(rad), start.y + length * std::sin(rad)};
        const double width = 18;
        mask.stampSegment(start, end, width);
        const double pixel = 1 / std::min(scaleX, scaleY);
        const double dx = end.x - start.x, dy = end.y - start.y, length2 = dx * dx + dy * dy;
        int wrong = 0;
        for (double y = 0.5 / scaleY; y < 100; y += 1 / scaleY) {
            for (double x = 0.5 / scaleX; x < 120; x += 1 / scaleX) {
                double t = length2 > 0 ? ((x - start.x) * dx + (y - start.y) * dy) / length2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double d = std::hypot(x - start.x - t * dx, y - start.y - t * dy);
                const int alpha = mask.alphaAt(x, y);
                if (d < width * StampedMask::kCore / 2 - pixel && alpha != 255) ++wrong;
                if (d > width / 2 + pixel && alpha != 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "at " << angle << " degrees, " << length << " long, scale " << scaleX
                            << " x " << scaleY;
    }
}

TEST(StampedMask, EachStampSaysWhatItChangedAndNothingElseChanges) {
    StampedMask mask(200, 100, 1.5, 1.5);
    const Rect first = mask.stampSegment({30, 30}, {60, 40}, 20);
    EXPECT_TRUE(holds(first, Rect{20, 20, 50, 30})) << "the segment and the brush round it";
    EXPECT_TRUE(holds(Rect{18, 18, 54, 34}, first)) << "and little more";

    const Rect second = mask.stampSegment({150, 80}, {190, 120}, 20);
    EXPECT_TRUE(holds(Rect{0, 0, 200, 100}, second)) << "kept within the mask";
    for (double y = 0; y < 100; y += 2) {
        for (double x = 0; x < 200; x += 2) {
            if (mask.alphaAt(x, y) == 0) continue;
            EXPECT_TRUE(first.contains({x, y}) || second.contains({x, y})) << x << "," << y;
        }
    }
    EXPECT_TRUE(mask.stampSegment({300, 300}, {320, 300}, 20).empty()) << "off the mask";
    EXPECT_TRUE(mask.stampSegment({10, 10}, {20, 20}, 0).empty());
    EXPECT_TRUE(mask.stampSegment({10, 10}, {NAN, 20}, 10).empty());
}

TEST(StampedMask, TheClosingFillSpreadsFromOnePointUntilEveryPixelIsPainted) {
    StampedMask mask(200, 100, 1, 1);
    mask.stampSegment({20, 20}, {40, 20}, 10);
    const Rect half = mask.fillFrom({40, 20}, 0.5);
    EXPECT_EQ(mask.alphaAt(60, 40), 255) << "near where the brush left off";
    EXPECT_EQ(mask.alphaAt(195, 95), 0) << "the far corner comes last";
    EXPECT_TRUE(half.contains({60, 40}));
    EXPECT_FALSE(mask.full());

    EXPECT_EQ(mask.fillFrom({40, 20}, 1), (Rect{0, 0, 200, 100}));
    EXPECT_TRUE(mask.full());
    for (double y = 0.5; y < 100; y += 7) {
        for (double x = 0.5; x < 200; x += 7) EXPECT_EQ(mask.alphaAt(x, y), 255) << x << "," << y;
    }
    EXPECT_TRUE(mask.stampSegment({20, 20}, {40, 20}, 10).empty()) << "nothing left to change";
}

TEST(StampedMask, BadSizesGiveAnEmptyMaskThatPaintsNothing) {
    for (auto [w, h, s] : {std::tuple{0.0, 10.0, 1.0},
                           {10.0, -1.0, 1.0},
                           {10.0, 10.0, 0.0},
                           {NAN, 10.0, 1.0},
                           {1e9, 10.0, 1.0}}) {
        StampedMask mask(w, h, s, s);
        EXPECT_TRUE(mask.empty());
        EXPECT_TRUE(mask.stampSegment({1, 1}, {5, 5}, 4).empty());
        EXPECT_TRUE(mask.fillFrom({1, 1}, 1).empty());
        EXPECT_EQ(mask.alphaAt(1, 1), 0);
    }
}

// A clip carrying a trail, as the painting stage's reveal clips do.
class TrailClip : public runtime::MovieClip, public runtime::PaintedArea {
public:
    const runtime::BrushTrail& brushTrail() const override { return trail; }
    void paint(Point from, Point to, double width) {
        trail.add({from, to, width});
        runtime::tellTrailGrew(*this, false);
    }
    void fillTo(double share) {
        trail.setFill(share);
        runtime::tellTrailGrew(*this, true);
    }
    runtime::BrushTrail trail;
};

// A 100 x 100 stage at two pixels a unit, with a red square to paint at (20, 30).
struct PaintScene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(100, 100);
    std::shared_ptr<TrailClip> clip = runtime::MovieClip::create<TrailClip>();
    std::shared_ptr<RevealGraphic> drawing;
    Renderer renderer;
    Image screen{200, 200};
    PaintScene() {
        stage->setScreenSize(200, 200);
        auto art = SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/red_square.svg");
        drawing = std::make_shared<RevealGraphic>(art, nullptr);
        drawing->setScale(0.5);
        drawing->setPosition(20, 30);  // 50 x 50 units inside the clip
        clip->addChild(drawing);
        stage->addChild(clip);
    }
    const std::vector<PixelRect>& frame() { return renderer.renderFrame(*stage, screen.surface()); }
    bool red(double x, double y) const {
        return (screen.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)) & 0xFFFFFF) ==
               0xFF5A7Eu;
    }
};

TEST(RevealGraphic, PaintShowsWhereTheBrushPassedAndOnlyThatPartIsRedrawn) {
    PaintScene s;
    s.clip->setTotalFrames(150);
    s.frame();
    EXPECT_FALSE(s.red(45, 55)) << "nothing painted yet, whatever the frame";
    s.clip->paint({25, 55}, {65, 55}, 10);
    s.frame();
    EXPECT_TRUE(s.red(45, 55));
    EXPECT_TRUE(s.red(30, 55));
    EXPECT_FALSE(s.red(45, 70)) << "away from the stroke";
    EXPECT_FALSE(s.red(10, 55)) << "the paint stays on the drawing";

    s.clip->paint({65, 55}, {65, 75}, 10);
    const auto rects = s.frame();
    ASSERT_EQ(rects.size(), 1u);
    const PixelRect& r = rects[0];
    EXPECT_GE(r.x, (65 - 7) * 2 - 3);
    EXPECT_LE(r.x + r.width, (65 + 7) * 2 + 3);
    EXPECT_GE(r.y, (55 - 7) * 2 - 3);
    EXPECT_LE(r.y + r.height, (75 + 7) * 2 + 3) << "only the new stroke is redrawn";
    EXPECT_TRUE(s.red(65, 70));
    EXPECT_TRUE(s.red(45, 55)) << "earlier paint stays";
}

// A snapshot while painting (another scale than the frames') draws the paint at its own
// scale and leaves the frames' mask alone: the next stroke still redraws only its part.
TEST(RevealGraphic, ASnapshotWhilePaintingShowsThePaintAndLeavesFramesInParts) {
    PaintScene s;
    s.clip->paint({25, 55}, {65, 55}, 10);
    s.frame();
    const auto small = s.renderer.snapshot(*s.stage, 50, 50);  // half a pixel a unit
    EXPECT_EQ(small->pixel(22, 27), 0xFFFF5A7Eu) << "on the stroke";
    EXPECT_EQ(small->pixel(22, 35), 0u) << "away from it, nothing";

    s.clip->paint({65, 55}, {65, 75}, 10);
    const auto rects = s.frame();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_LE(rects[0].width * rects[0].height, 40 * 60) << "only the new stroke is redrawn";
    EXPECT_TRUE(s.red(65, 70));
    EXPECT_TRUE(s.red(45, 55));
    EXPECT_EQ(worstDifference(s.screen, drawnWhole(s.renderer, *s.stage, 200, 200)), 0);
}

TEST(RevealGraphic, TheClosingFillEndsWithTheWholeDrawing) {
    PaintScene s;
    s.clip->paint({25, 35}, {30, 35}, 6);
    s.frame();
    EXPECT_FALSE(s.red(65, 75));
    s.clip->fillTo(0.5);
    s.frame();
    EXPECT_TRUE(s.red(40, 45)) << "spreading from the last stroke";
    EXPECT_FALSE(s.red(68, 78));
    s.clip->fillTo(1);
    s.frame();
    for (double y = 31; y < 80; y += 6) {
        for (double x = 21; x < 70; x += 6) EXPECT_TRUE(s.red(x, y)) << x << "," << y;
    }
}

// A 400 x 300 stage stretched unevenly over 600 x 300 pixels: art under an area being
// painted (a red square in a clip with a trail), and the random numbers a case draws.
struct AreaScene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(400, 300);
    std::shared_ptr<ArtGraphic> under;
    std::shared_ptr<TrailClip> clip;
    std::shared_ptr<RevealGraphic> drawing;
    std::mt19937 random;

    static std::shared_ptr<SvgArt> art(const std::string& name) {
        return SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/" + name);
    }
    // A translucent blue box, 40 x 30, to move over the area.
    static std::shared_ptr<runtime::Shape> box() {
        auto over = std::make_shared<runtime::Shape>();
        over->graphics().beginFill(0x3A86FF, 0.7);
        over->graphics().drawRect(0, 0, 40, 30);
        over->graphics().endFill();
        return over;
    }
    explicit AreaScene(unsigned seed) : random(seed) {
        stage->setScreenSize(600, 300);
        under = stage->addChild(std::make_shared<ArtGraphic>(art("round_up.svg")));
        clip = stage->addChild(runtime::MovieClip::create<TrailClip>());
        drawing = std::make_shared<RevealGraphic>(art("red_square.svg"), nullptr);
        clip->addChild(drawing);
        clip->setPosition(60, 40);
    }
    double real(double lo, double hi) { return lo + (hi - lo) * double(random() % 1000) / 1000.0; }
};

// Strokes redraw only their own part of the screen: that must give the same picture as
// drawing everything, with other things moving over and under the area meanwhile.
TEST(RevealGraphic, FramesDrawnPartByPartMatchWholeDrawingsWhileABrushPaints) {
    for (unsigned seed : {1u, 2u, 3u}) {
        AreaScene scene(seed);
        auto& [stage, under, clip, drawing, random] = scene;
        const auto real = [&](double lo, double hi) { return scene.real(lo, hi); };
        drawing->setPosition(30, 20);
        drawing->setScale(1.5);
        auto over = stage->addChild(AreaScene::box());

        Renderer renderer;
        Image screen(600, 300);
        renderer.renderFrame(*stage, screen.surface());
        Point at{real(30, 180), real(20, 170)};
        for (int step = 0; step < 60; ++step) {
            const int what = static_cast<int>(random() % 10);
            if (what < 6) {
                const Point to{at.x + real(-25, 25), at.y + real(-25, 25)};
                clip->paint(at, to, real(8, 30));
                at = to;
            } else if (what < 8) {
                over->setPosition(real(0, 360), real(0, 270));
            } else if (what == 8) {
                under->setPosition(real(0, 300), real(0, 200));
            } else if (step > 40) {
                clip->fillTo(clip->trail.fill() + 0.25);
                clip->markChanged();
            }
            renderer.renderFrame(*stage, screen.surface());
            ASSERT_LE(worstDifference(screen, drawnWhole(renderer, *stage, 600, 300)), 2)
                << "seed " << seed << ", after step " << step;
        }
    }
}

// A brush step in miniature: the brush moves every frame above the backdrop while the
// reveal under it, the progress bar and a one-off change are drawn into the backdrop in
// place, and then the closing fill grows ring by ring. Every frame must match a whole
// drawing of the same state.
TEST(RevealGraphic, ABrushStepDrawnIntoTheBackdropInPlaceMatchesWholeDrawings) {
    for (unsigned seed : {4u, 9u}) {
        AreaScene scene(seed);
        auto& [stage, under, clip, drawing, random] = scene;
        const auto real = [&](double lo, double hi) { return scene.real(lo, hi); };
        drawing->setScale(2.5);
        auto bar = stage->addChild(runtime::MovieClip::create<runtime::MovieClip>());
        bar->addChild(std::make_shared<ProgressGraphic>(AreaScene::art("bar_fill.svg"),
                                                        AreaScene::art("bar_back.svg")));
        bar->setTotalFrames(30);
        bar->setPosition(20, 260);
        auto brush = stage->addChild(AreaScene::box());

        Renderer renderer;
        Image screen(600, 300);
        std::uint32_t mostFlattened = 0;
        Point at{real(80, 160), real(60, 140)};
        for (int step = 0; step < 90; ++step) {
            brush->setPosition(at.x + real(-5, 5), at.y + real(-5, 5));
            if (step < 60) {
                const Point to{std::clamp(at.x + real(-20, 20), 60.0, 185.0),
                               std::clamp(at.y + real(-20, 20), 40.0, 165.0)};
                clip->paint(at, to, real(8, 24));
                at = to;
                if (step % 2) bar->gotoAndStop(step / 2 + 1);
                if (step == 45) under->setPosition(real(0, 60), real(0, 60));
            } else {
                clip->fillTo((step - 59) / 12.0);
            }
            renderer.renderFrame(*stage, screen.surface());
            mostFlattened = std::max(mostFlattened, renderer.flattenedObjects());
            ASSERT_LE(worstDifference(screen, drawnWhole(renderer, *stage, 600, 300)), 2)
                << "seed " << seed << ", after step " << step;
        }
        EXPECT_GE(mostFlattened, 5u) << "everything under the brush stays in the backdrop";
    }
}

}  // namespace
}  // namespace fp::render
