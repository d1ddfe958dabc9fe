#include "render/Renderer.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "render/ArtGraphic.hpp"
#include "render/ContentHitTest.hpp"
#include "render/Image.hpp"
#include "render/SnapshotImager.hpp"
#include "render/TextGraphic.hpp"
#include "render/api/StageImager.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "support/WholeDrawing.hpp"

namespace fp::render {
namespace {

using runtime::Shape;
using runtime::Sprite;
using runtime::Stage;

std::shared_ptr<SvgArt> fixtureArt(const std::string& name) {
    return SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/" + name);
}

std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

// A stage of 100 x 100 units stretched over 200 x 100 pixels, drawn onto an RGB24 screen.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    Renderer renderer;
    Image screen{200, 100};
    Scene() { stage->setScreenSize(200, 100); }
    const std::vector<PixelRect>& frame() { return renderer.renderFrame(*stage, screen.surface()); }
    std::uint32_t rgb(int x, int y) const { return screen.pixel(x, y) & 0xFFFFFF; }
};

TEST(Renderer, DrawsThroughTheStretchWithNestedAlphaAndRotation) {
    Scene s;
    s.stage->addChild(box(10, 10, 20, 20, 0xFF0000));
    auto half = s.stage->addChild(std::make_shared<Sprite>());
    half->setAlpha(0.5);
    auto quarter = half->addChild(box(50, 10, 20, 20, 0x0000FF));
    quarter->setAlpha(0.5);
    auto turned = s.stage->addChild(box(90, 50, 40, 10, 0x00FF00));
    turned->setRotation(90);  // clockwise: the bar now hangs down-left of (90, 50)
    s.frame();

    EXPECT_EQ(s.rgb(40, 20), 0xFF0000u) << "x doubled: unit (20, 20) is pixel (40, 20)";
    EXPECT_EQ(s.rgb(30, 20), 0xFF0000u);
    EXPECT_EQ(s.rgb(70, 20), 0xFFFFFFu) << "beyond the box (unit 35) is background";
    std::uint32_t blended = s.rgb(120, 20);  // blue at a quarter over white
    EXPECT_NEAR(blended & 0xFF, 255, 1);
    EXPECT_NEAR((blended >> 16) & 0xFF, 191, 2);
    EXPECT_EQ(s.rgb(170, 70), 0x00FF00u) << "rotated bar covers units 80..90 x 50..90";
    EXPECT_EQ(s.rgb(190, 52), 0xFFFFFFu);
}

TEST(Renderer, AnUnchangedFrameDrawsNothingAndAMoveRedrawsOnlyItsAreas) {
    Scene s;
    auto a = s.stage->addChild(box(10, 10, 10, 10, 0xFF0000));
    s.stage->addChild(box(60, 60, 10, 10, 0x0000FF));
    auto first = s.frame();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], (PixelRect{0, 0, 200, 100})) << "first frame is whole";
    EXPECT_TRUE(s.frame().empty());
    EXPECT_EQ(s.renderer.framesDrawn(), 1u);

    a->setX(20);
    auto moved = s.frame();
    ASSERT_FALSE(moved.empty());
    int area = 0;
    for (const PixelRect& r : moved) {
        area += r.width * r.height;
        EXPECT_LT(r.x, 60) << "the still box is not redrawn";
    }
    EXPECT_LT(area, 200 * 100 / 4);
    EXPECT_EQ(s.rgb(25, 15), 0xFFFFFFu) << "the old place is cleared";
    EXPECT_EQ(s.rgb(45, 15), 0xFF0000u);
    EXPECT_EQ(s.rgb(130, 65), 0x0000FFu);
    EXPECT_TRUE(s.frame().empty());
}

TEST(Renderer, RemovedHiddenAndResizedRedrawTheRightAreas) {
    Scene s;
    auto a = s.stage->addChild(box(10, 10, 10, 10, 0xFF0000));
    auto b = s.stage->addChild(box(60, 60, 10, 10, 0x0000FF));
    s.frame();
    s.stage->removeChild(a);
    EXPECT_FALSE(s.frame().empty());
    EXPECT_EQ(s.rgb(30, 15), 0xFFFFFFu) << "a removed object's area is repainted";

    b->setVisible(false);
    EXPECT_FALSE(s.frame().empty());
    EXPECT_EQ(s.rgb(130, 65), 0xFFFFFFu);
    b->setVisible(true);
    s.frame();
    EXPECT_EQ(s.rgb(130, 65), 0x0000FFu);

    s.stage->setScreenSize(100, 50);
    Image smaller(100, 50);
    auto resized = s.renderer.renderFrame(*s.stage, smaller.surface());
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0], (PixelRect{0, 0, 100, 50}));
    EXPECT_EQ(smaller.pixel(65, 32) & 0xFFFFFF, 0x0000FFu);
}

// An object that left and comes back is a new item, even when what was its item went to
// another object meanwhile, and an object drawn by an earlier renderer is new to this one.
TEST(Renderer, AnObjectBackOnTheStageIsDrawnAfreshBesideTheOneThatTookItsPlace) {
    Scene s;
    auto a = s.stage->addChild(box(10, 10, 10, 10, 0xFF0000));
    s.frame();
    s.stage->removeChild(a);
    s.frame();
    auto c = s.stage->addChild(box(60, 60, 10, 10, 0x0000FF));
    s.frame();
    s.stage->addChild(a);
    a->setY(50);
    s.frame();
    EXPECT_EQ(s.rgb(30, 55), 0xFF0000u);
    EXPECT_EQ(s.rgb(130, 65), 0x0000FFu);
    EXPECT_EQ(s.rgb(30, 15), 0xFFFFFFu);

    Scene next;
    next.stage->addChild(a);  // drawn by the first renderer's scene before
    next.frame();
    a->setX(40);
    next.frame();
    EXPECT_EQ(next.rgb(90, 55), 0xFF0000u);
    EXPECT_EQ(next.rgb(30, 55), 0xFFFFFFu);
}

// A container whose children come, go or change places is not redrawn whole: only where
// those children were and are (a step of the game swapping its parts in a screen-sized
// clip), and whatever lies over them still shows in the right order.
TEST(Renderer, ChildrenComingGoingAndReorderedRedrawOnlyTheirAreas) {
    Scene s;  // 200 x 100 pixels
    auto clip = s.stage->addChild(std::make_shared<Sprite>());
    auto left = clip->addChild(box(5, 5, 10, 10, 0xFF0000));
    auto under = clip->addChild(box(70, 60, 20, 20, 0x00FF00));
    auto over = clip->addChild(box(75, 65, 20, 20, 0x0000FF));
    s.frame();
    const auto small = [&](const std::vector<PixelRect>& rects) {
        int area = 0;
        for (const PixelRect& r : rects) area += r.width * r.height;
        return area < 200 * 100 / 4;
    };
    clip->removeChild(left.get());
    clip->addChildAt(box(40, 40, 10, 10, 0xFFFF00), 0);
    EXPECT_TRUE(small(s.frame()));
    EXPECT_EQ(s.rgb(20, 10), 0xFFFFFFu) << "the one that left is gone";
    EXPECT_EQ(s.rgb(90, 45), 0xFFFF00u) << "the one that came shows";
    EXPECT_EQ(s.rgb(160, 72), 0x0000FFu);
    clip->setChildIndex(under.get(), clip->numChildren() - 1);
    EXPECT_TRUE(small(s.frame()));
    EXPECT_EQ(s.rgb(160, 72), 0x00FF00u) << "green over blue now";
    EXPECT_EQ(worstDifference(s.screen, drawnWhole(s.renderer, *s.stage, 200, 100)), 0);
}

TEST(Renderer, DrawsOntoAnRgb24WindowSurface) {
    auto stage = std::make_shared<Stage>(100, 100);
    stage->setScreenSize(100, 100);
    stage->addChild(box(10, 10, 10, 10, 0xFF0000));
    Renderer renderer;
    renderer.setBackground(0x000000);
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    EXPECT_EQ(renderer.renderFrame(*stage, window).size(), 1u);
    cairo_surface_flush(window);
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(window) +
                                                 15 * cairo_image_surface_get_stride(window));
    EXPECT_EQ(row[15] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(row[50] & 0xFFFFFF, 0x000000u);
    EXPECT_TRUE(renderer.renderFrame(*stage, window).empty());
    cairo_surface_destroy(window);
}

TEST(Renderer, MostOfTheScreenChangedRedrawsItWhole) {
    Scene s;
    auto big = s.stage->addChild(box(0, 0, 90, 90, 0xFF0000));
    s.frame();
    big->setX(5);
    auto r = s.frame();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (PixelRect{0, 0, 200, 100}));
}

TEST(Renderer, VectorLayersAreTessellatedOnlyWhenTheyChange) {
    Scene s;
    auto layer = s.stage->addChild(std::make_shared<Shape>());
    layer->graphics().lineStyle(5, 0x000000);
    layer->graphics().moveTo(10, 50);
    layer->graphics().lineTo(90, 50);
    auto mover = s.stage->addChild(box(0, 0, 5, 5, 0xFF0000));
    s.frame();
    EXPECT_EQ(s.rgb(100, 50), 0x000000u);
    int rasters = s.renderer.vectorCache().rasterisations();
    for (int i = 1; i < 5; ++i) {
        mover->setX(i * 20);  // redraws cross the layer, which stays as it is
        s.frame();
    }
    EXPECT_EQ(s.renderer.vectorCache().rasterisations(), rasters)
        << "moving and redrawing over an unchanged drawing remakes nothing";
    layer->graphics().lineTo(90, 90);
    s.frame();
    EXPECT_EQ(s.renderer.vectorCache().rasterisations(), rasters + 1);
    EXPECT_EQ(s.rgb(180, 80), 0x000000u);
}

// A drawing that is one filled rectangle on whole pixels (a flash over the screen, a dimmed
// backdrop) is filled straight, keeping no raster, at its fill's alpha times the object's;
// any more than that is drawn from a raster as before.
TEST(Renderer, ADrawingOfOneFilledRectangleIsFilledStraight) {
    Scene s;  // 2 pixels a unit across, 1 down
    auto flash = s.stage->addChild(std::make_shared<Shape>());
    flash->graphics().beginFill(0x0000FF, 0.5);
    flash->graphics().drawRect(10, 10, 30, 30);
    flash->graphics().endFill();
    flash->setAlpha(0.5);
    auto two = s.stage->addChild(std::make_shared<Shape>());
    two->graphics().beginFill(0xFF0000);
    two->graphics().drawRect(60, 10, 10, 10);
    two->graphics().drawRect(80, 10, 10, 10);
    two->graphics().endFill();
    s.frame();
    const std::uint32_t quarter = s.rgb(50, 25);
    EXPECT_NEAR(int(quarter >> 16), 191, 1) << "a quarter blue over white";
    EXPECT_NEAR(int((quarter >> 8) & 0xFF), 191, 1);
    EXPECT_EQ(quarter & 0xFF, 0xFFu);
    EXPECT_EQ(s.rgb(15, 5), 0xFFFFFFu);
    EXPECT_EQ(s.rgb(130, 15), 0xFF0000u);
    EXPECT_EQ(s.rgb(170, 15), 0xFF0000u) << "both rectangles of the other drawing";
    EXPECT_EQ(s.renderer.vectorCache().size(), 1u) << "a raster for the two, none for the one";
}

TEST(Renderer, SvgArtIsRasterisedOncePerScaleAndAgainWhenTheScaleMoves) {
    Scene s;
    auto art = fixtureArt("red_square.svg");
    auto one = s.stage->addChild(std::make_shared<ArtGraphic>(art));
    auto two = s.stage->addChild(std::make_shared<ArtGraphic>(art));
    one->setScale(0.2);
    two->setScale(0.2);
    two->setX(50);
    s.frame();
    EXPECT_EQ(s.renderer.artCache().rasterisations(), 1) << "two sprites of one art share it";
    EXPECT_EQ(s.rgb(20, 10), 0xFF5A7Eu);
    one->setX(1);
    s.frame();
    EXPECT_EQ(s.renderer.artCache().rasterisations(), 1);
    one->setScale(0.3);
    s.frame();
    EXPECT_EQ(s.renderer.artCache().rasterisations(), 2);
    EXPECT_EQ(s.rgb(55, 25), 0xFF5A7Eu) << "0.3 scale covers units 1..31";
}

TEST(Renderer, APulseThatPutsDownTheSamePixelsDrawsNothing) {
    Scene s;  // 2 pixels a unit across, 1 down
    auto button = s.stage->addChild(std::make_shared<Sprite>());
    auto art = button->addChild(std::make_shared<ArtGraphic>(fixtureArt("round_up.svg")));
    button->setPosition(20, 20);
    button->setScale(0.45);
    auto icon = s.stage->addChild(std::make_shared<runtime::Bitmap>(
        std::make_shared<runtime::BitmapData>(40, 40, 0xFF00FF00u), true));
    icon->setPosition(70, 50);
    s.frame();
    // What a changed object puts down is known from its own first change on.
    icon->setScale(0.5);
    button->setScale(0.4);
    s.frame();
    const auto drawn = s.renderer.framesDrawn();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool shows;
    };
    const Step steps[] = {
        {"a scale within the raster's fine step", [&] { button->setScale(0.4003); }, false},
        {"a tenth of a pixel", [&] { button->setX(20.05); }, false},
        {"the bitmap within its step", [&] { icon->setScale(0.5004); }, false},
        {"a whole step", [&] { button->setScale(0.41); }, true},
        {"over half a pixel", [&] { button->setX(20.4); }, true},
        {"the bitmap a whole step", [&] { icon->setScale(0.52); }, true},
        {"faded", [&] { art->setAlpha(0.5); }, true},
    };
    auto expected = drawn;
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(s.frame().empty(), !step.shows) << step.what;
        if (step.shows) ++expected;
        EXPECT_EQ(s.renderer.framesDrawn(), expected) << step.what;
    }
}

TEST(Renderer, BitmapsAreDrawnAndFollowTheirPixels) {
    Scene s;
    auto data = std::make_shared<runtime::BitmapData>(10, 10, 0xFF00FF00u);
    auto bitmap = s.stage->addChild(std::make_shared<runtime::Bitmap>(data, true));
    bitmap->setPosition(20, 20);
    s.frame();
    EXPECT_EQ(s.rgb(50, 25), 0x00FF00u);
    for (auto& p : data->pixels()) p = 0xFFFF0000u;
    data->touch();  // pixels changed in place
    EXPECT_FALSE(s.frame().empty());
    EXPECT_EQ(s.rgb(50, 25), 0xFF0000u);
    EXPECT_TRUE(s.frame().empty());
}

TEST(Renderer, SnapshotHasTheAskedSizeStartsTransparentAndLeavesFramesAlone) {
    Scene s;
    s.stage->addChild(box(0, 0, 50, 50, 0xFF0000));
    s.frame();
    auto image = s.renderer.snapshot(*s.stage, 300, 150);
    ASSERT_EQ(image->width(), 300);
    ASSERT_EQ(image->height(), 150);
    EXPECT_EQ(image->pixel(100, 50), 0xFFFF0000u) << "unit (33, 33) through x3, y1.5";
    EXPECT_EQ(image->pixel(200, 100), 0u) << "nothing drawn: transparent";
    EXPECT_TRUE(s.frame().empty()) << "a snapshot is not a change";
    EXPECT_TRUE(s.renderer.snapshot(*s.stage, 0, 10)->empty());

    SnapshotImager imager(s.renderer.sharedArtCache());
    auto previous =
        StageImager::install(std::make_shared<SnapshotImager>(s.renderer.sharedArtCache()));
    EXPECT_EQ(StageImager::current().drawStage(*s.stage, 20, 10)->pixel(1, 1), 0xFFFF0000u);
    StageImager::install(previous);
    EXPECT_EQ(imager.drawStage(*s.stage, 20, 10)->pixel(1, 1), 0xFFFF0000u);
}

TEST(ContentHitTest, ATapOnTheTransparentCornerOfARoundButtonMissesIt) {
    auto stage = std::make_shared<Stage>();
    auto cache = std::make_shared<ArtCache>();
    ContentHitTest::install(*stage, cache);
    auto button = stage->addChild(std::make_shared<Sprite>());
    button->addChild(std::make_shared<ArtGraphic>(fixtureArt("round_up.svg")));
    button->setPosition(100, 100);
    button->setScale(2);  // 240 x 240 units on the stage

    EXPECT_EQ(stage->hitTarget({220, 220}).get(), button.get()) << "the middle hits";
    EXPECT_EQ(stage->hitTarget({106, 106}).get(), stage.get()) << "the corner misses";
    EXPECT_EQ(stage->hitTarget({335, 220}).get(), button.get()) << "the right edge hits";

    auto layer = stage->addChild(std::make_shared<Sprite>());
    layer->graphics().beginFill(0);
    layer->graphics().drawCircle(600, 400, 50);
    layer->graphics().endFill();
    layer->graphics().lineStyle(10, 0);
    layer->graphics().moveTo(700, 100);
    layer->graphics().lineTo(900, 100);
    EXPECT_EQ(stage->hitTarget({600, 400}).get(), layer.get());
    EXPECT_EQ(stage->hitTarget({556, 356}).get(), stage.get()) << "inside the box, off the circle";
    EXPECT_EQ(stage->hitTarget({800, 103}).get(), layer.get()) << "on the line";
    EXPECT_EQ(stage->hitTarget({800, 120}).get(), stage.get());

    // A hairline is a unit wide wherever it is asked, though its box has no height; a
    // line's round end reaches half its width past its last point.
    auto hair = stage->addChild(std::make_shared<Sprite>());
    hair->graphics().lineStyle(0, 0);
    hair->graphics().moveTo(100, 600);
    hair->graphics().lineTo(300, 600);
    EXPECT_EQ(stage->hitTarget({200, 600.4}).get(), hair.get()) << "on the hairline";
    EXPECT_EQ(stage->hitTarget({200, 599.6}).get(), hair.get());
    EXPECT_EQ(stage->hitTarget({200, 601.5}).get(), stage.get());
    EXPECT_EQ(stage->hitTarget({904, 100}).get(), layer.get()) << "the line's round end";
    EXPECT_EQ(stage->hitTarget({906, 100}).get(), stage.get());
}

}  // namespace
}  // namespace fp::render

namespace fp::render {
namespace {

TEST(TextGraphic, MeasuresItsTextAndDrawsIt) {
    auto stage = std::make_shared<runtime::Stage>(200, 100);
    stage->setScreenSize(200, 100);
    auto text = stage->addChild(std::make_shared<TextGraphic>("Hi", 40, 0x000000));
    text->setPosition(10, 10);
    double oneWord = text->width();
    EXPECT_GT(oneWord, 20);
    EXPECT_GT(text->height(), 30);
    text->setText("Hi Hi");
    EXPECT_GT(text->width(), oneWord * 1.8);
    text->setWrapWidth(60);
    EXPECT_DOUBLE_EQ(text->width(), 60);
    EXPECT_GT(text->height(), 70) << "wrapped onto two lines";

    Renderer renderer;
    Image screen(200, 100);
    renderer.renderFrame(*stage, screen.surface());
    int dark = 0;
    for (int y = 10; y < 60; ++y) {
        for (int x = 10; x < 70; ++x) dark += (screen.pixel(x, y) & 0xFF) < 128;
    }
    EXPECT_GT(dark, 50) << "some of the letters are painted";
    EXPECT_EQ(screen.pixel(150, 90) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Renderer, RastersOfAScreenThatLeftAreReleasedAndComeBackWhenShownAgain) {
    Scene s;
    auto screen = s.stage->addChild(std::make_shared<Sprite>());
    screen->addChild(box(0, 0, 100, 100, 0x00FF00));  // a screen covers the stage
    auto art = screen->addChild(std::make_shared<ArtGraphic>(fixtureArt("round_up.svg")));
    art->setScale(0.5);
    auto stays = s.stage->addChild(std::make_shared<ArtGraphic>(fixtureArt("round_up.svg")));
    stays->setScale(0.1);
    stays->setPosition(80, 80);
    s.frame();
    const std::size_t both = s.renderer.artCache().bytes();
    const int made = s.renderer.artCache().rasterisations();
    EXPECT_EQ(made, 2);
    const std::uint32_t shown = s.rgb(50, 25);

    screen->removeFromParent();
    s.frame();
    const std::size_t left = s.renderer.artCache().bytes();
    EXPECT_GT(left, 0u) << "the drawing still on the stage keeps its raster";
    EXPECT_LT(left, both) << "the screen's drawing was released";

    s.stage->addChildAt(screen, 0);
    s.frame();
    EXPECT_EQ(s.renderer.artCache().rasterisations(), made + 1) << "made again when shown";
    EXPECT_EQ(s.renderer.artCache().bytes(), both);
    EXPECT_EQ(s.rgb(50, 25), shown) << "and drawn as before";
}

}  // namespace
}  // namespace fp::render
