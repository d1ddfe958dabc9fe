// Drawing only the changed areas must give the same picture as drawing everything.
#include <gtest/gtest.h>

#include <random>

#include "render/ArtGraphic.hpp"
#include "render/Image.hpp"
#include "render/OverlayLayer.hpp"
#include "render/Renderer.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "support/WholeDrawing.hpp"

namespace fp::render {
namespace {

using runtime::DisplayObject;

// Random moves, scales, turns, fades, hides, re-parentings, reorders, redrawings and nudges
// too small to show.
// With `animatedShare` (percent), that share of the steps moves only one object, picked
// anew every 40 steps, so that the others settle into the flattened backdrop in between.
void runScenario(unsigned seed, int animatedShare = 0, int steps = 80) {
    auto stage = std::make_shared<runtime::Stage>(400, 300);
    stage->setScreenSize(600, 300);  // stretched unevenly
    auto art = SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/round_up.svg");
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto real = [&](double lo, double hi) {
        return lo + (hi - lo) * double(random() % 1000) / 1000.0;
    };

    std::vector<std::shared_ptr<runtime::Sprite>> groups;
    std::vector<std::shared_ptr<DisplayObject>> things;
    for (int i = 0; i < 4; ++i) {
        groups.push_back(stage->addChild(std::make_shared<runtime::Sprite>()));
        groups.back()->setPosition(real(0, 300), real(0, 200));
    }
    for (int i = 0; i < 12; ++i) {
        std::shared_ptr<DisplayObject> o;
        if (i % 2) {
            auto shape = std::make_shared<runtime::Shape>();
            shape->graphics().beginFill(0x3A86FF + i * 0x1000, 0.8);
            shape->graphics().drawRoundRect(0, 0, real(10, 80), real(10, 60), 12);
            shape->graphics().endFill();
            o = shape;
        } else {
            o = std::make_shared<ArtGraphic>(art);
            o->setScale(real(0.2, 0.6));
        }
        o->setPosition(real(-20, 120), real(-20, 100));
        groups[static_cast<size_t>(i % 4)]->addChild(o);
        things.push_back(o);
    }

    Renderer renderer;
    Image screen(600, 300);
    renderer.renderFrame(*stage, screen.surface());
    std::uint32_t mostFlattened = 0;
    size_t animated = 0;
    for (int step = 0; step < steps; ++step) {
        if (animatedShare > 0 && step % 40 == 0)
            animated = static_cast<size_t>(pick(int(things.size())));
        if (animatedShare > 0 && pick(100) < animatedShare) {
            auto& a = things[animated];
            a->setPosition(a->x() + real(-8, 8), a->y() + real(-8, 8));
            renderer.renderFrame(*stage, screen.surface());
            mostFlattened = std::max(mostFlattened, renderer.flattenedObjects());
            Image whole = drawnWhole(renderer, *stage, 600, 300);
            ASSERT_LE(worstDifference(screen, whole), 2)
                << "seed " << seed << ", after animated step " << step;
            continue;
        }
        auto& o = things[static_cast<size_t>(pick(int(things.size())))];
        auto& g = groups[static_cast<size_t>(pick(int(groups.size())))];
        switch (pick(10)) {
            case 0:
                o->setPosition(o->x() + real(-30, 30), o->y() + real(-30, 30));
                break;
            case 1:
                o->setScaleX(real(0.2, 1.2));
                break;
            case 2:
                o->setRotation(real(-180, 180));
                break;
            case 3:
                o->setAlpha(real(0, 1));
                break;
            case 4:
                o->setVisible(!o->visible());
                break;
            case 5:
                g->addChild(o);
                break;  // moves it to another group, on top
            case 6:
                o->removeFromParent();
                g->addChildAt(o, 0);
                break;
            case 7:
                g->setPosition(g->x() + real(-40, 40), g->y() + real(-20, 20));
                break;
            case 8:
                if (auto shape = std::dynamic_pointer_cast<runtime::Shape>(o)) {
                    shape->graphics().clear();
                    shape->graphics().lineStyle(real(1, 9), 0x2B2D42);
                    shape->graphics().moveTo(0, 0);
                    shape->graphics().lineTo(real(-50, 50), real(-50, 50));
                } else {
                    g->setAlpha(real(0.3, 1));
                }
                break;
            case 9:  // within a fine step of its raster, or a fraction of a pixel
                o->setScale(o->scaleX() * real(0.998, 1.002));
                g->setX(g->x() + real(-0.2, 0.2));
                break;
        }
        renderer.renderFrame(*stage, screen.surface());
        Image whole = drawnWhole(renderer, *stage, 600, 300);
        ASSERT_LE(worstDifference(screen, whole), 2)
            << "seed " << seed << ", after change " << step;
    }
    if (animatedShare > 0) {
        EXPECT_GT(mostFlattened, 0u) << "seed " << seed << ": nothing was ever flattened";
    }
}

TEST(ChangedAreas, RandomChangesDrawnInPartsMatchAWholeDrawing) {
    for (unsigned seed : {3u, 7u, 42u}) {
        runScenario(seed);
        if (HasFatalFailure()) return;
    }
}

TEST(ChangedAreas, OneObjectMovingOverFlattenedLayersMatchesAWholeDrawing) {
    for (unsigned seed : {5u, 11u, 23u}) {
        runScenario(seed, 95, 300);
        if (HasFatalFailure()) return;
    }
}

// An overlay over the stage, as the host's: a few translucent cards that come, go and move,
// reporting where they were and are as their own damage.
class CardsLayer : public OverlayLayer {
public:
    struct Card {
        PixelRect area;
        std::uint32_t rgb;
        friend bool operator==(const Card&, const Card&) = default;
    };
    std::vector<Card> cards;

    void update(int, int, std::vector<PixelRect>& damage) override {
        if (cards == shown_) return;
        for (const auto* list : {&shown_, &cards})
            for (const Card& c : *list) damage.push_back(c.area);
        shown_ = cards;
    }
    void draw(cairo_t* cr, int, int) override {
        for (const Card& c : shown_) {
            cairo_set_source_rgba(cr, ((c.rgb >> 16) & 0xFF) / 255.0, ((c.rgb >> 8) & 0xFF) / 255.0,
                                  (c.rgb & 0xFF) / 255.0, 0.6);
            cairo_rectangle(cr, c.area.x, c.area.y, c.area.width, c.area.height);
            cairo_fill(cr);
        }
    }

private:
    std::vector<Card> shown_;
};

std::shared_ptr<runtime::BitmapData> stripes(int width, int height, std::uint32_t argb) {
    auto data = std::make_shared<runtime::BitmapData>(width, height, 0u);
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; ++x) data->setPixel(x, y, argb);
    return data;
}

// Bitmaps (smoothed and not, their pixels changed in place) among shapes, under an overlay
// layer that changes on its own, drawn in parts, against the whole stage with the layer
// drawn whole over it.
TEST(ChangedAreas, RandomChangesUnderAnOverlayWithBitmapsMatchAWholeDrawing) {
    for (unsigned seed : {4u, 9u, 31u}) {
        SCOPED_TRACE(seed);
        auto stage = std::make_shared<runtime::Stage>(400, 300);
        stage->setScreenSize(600, 300);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<std::shared_ptr<DisplayObject>> things;
        std::vector<std::shared_ptr<runtime::BitmapData>> pictures;
        for (int i = 0; i < 8; ++i) {
            std::shared_ptr<DisplayObject> o;
            if (i % 2) {
                pictures.push_back(stripes(30 + 7 * i, 20 + 5 * i, 0xFF000000u | (0x2A9D8Fu * i)));
                o = std::make_shared<runtime::Bitmap>(pictures.back(), i % 4 == 1);
            } else {
                auto shape = std::make_shared<runtime::Shape>();
                shape->graphics().beginFill(0xE76F51 + i * 0x0800, 0.9);
                shape->graphics().drawCircle(20, 20, 10 + 3 * i);
                shape->graphics().endFill();
                o = shape;
            }
            o->setPosition(pick(350), pick(250));
            things.push_back(stage->addChild(o));
        }
        CardsLayer layer;
        Renderer renderer;
        Image screen(600, 300);
        renderer.renderFrame(*stage, screen.surface(), &layer);
        for (int step = 0; step < 120; ++step) {
            auto& o = things[static_cast<size_t>(pick(int(things.size())))];
            switch (pick(7)) {
                case 0:
                    o->setPosition(o->x() + pick(61) - 30, o->y() + pick(41) - 20);
                    break;
                case 1:
                    o->setScale(0.5 + pick(150) / 100.0);
                    break;
                case 2: {
                    // Not a nearest-pixel bitmap: cairo samples one turned a pixel apart
                    // along a clip's edge, so no frame drawn in parts could match it.
                    auto* bitmap = dynamic_cast<runtime::Bitmap*>(o.get());
                    if (!bitmap || bitmap->smoothing()) o->setRotation(pick(360) - 180);
                    break;
                }
                case 3: {  // pixels changed in place
                    auto& data = pictures[static_cast<size_t>(pick(int(pictures.size())))];
                    data->setPixel(pick(data->width()), pick(data->height()), 0xFFFFD166u);
                    data->touch();
                    break;
                }
                case 4:
                    layer.cards.push_back({{pick(500), pick(220), 40 + pick(100), 30 + pick(60)},
                                           0x264653u + std::uint32_t(pick(200)) * 0x10101u});
                    break;
                case 5:
                    if (!layer.cards.empty()) layer.cards.erase(layer.cards.begin());
                    break;
                case 6:  // nothing on the stage changes: only the layer may
                    if (!layer.cards.empty()) layer.cards.back().area.x += pick(21) - 10;
                    break;
            }
            renderer.renderFrame(*stage, screen.surface(), &layer);
            Image whole = drawnWhole(renderer, *stage, 600, 300);
            cairo_t* cr = cairo_create(whole.surface());
            layer.draw(cr, 600, 300);
            cairo_destroy(cr);
            ASSERT_LE(worstDifference(screen, whole), 2) << "after change " << step;
        }
    }
}

// The topmost object the backdrop holds moves elsewhere in the drawing order (to another
// container, below others): what it held must not be drawn twice, nor what it did not miss.
TEST(ChangedAreas, TheBackdropsTopObjectMovingDownTheOrderStillMatchesAWholeDrawing) {
    auto stage = std::make_shared<runtime::Stage>(200, 100);
    stage->setScreenSize(400, 200);
    auto square = [](double x, std::uint32_t rgb) {
        auto s = std::make_shared<runtime::Shape>();
        s->graphics().beginFill(rgb, 0.5);
        s->graphics().drawRect(0, 0, 60, 60);
        s->graphics().endFill();
        s->setPosition(x, 20);
        return s;
    };
    auto low = stage->addChild(std::make_shared<runtime::Sprite>());
    low->addChild(square(10, 0xE63946));
    auto high = stage->addChild(std::make_shared<runtime::Sprite>());
    auto top = high->addChild(square(120, 0x3A86FF));
    auto brush = stage->addChild(square(0, 0x2B9348));
    Renderer renderer;
    Image screen(400, 200);
    for (int frame = 0; frame < 60; ++frame) {
        brush->setPosition(frame % 2 ? 130 : 140, 30);  // keeps changing, above the rest
        renderer.renderFrame(*stage, screen.surface());
    }
    ASSERT_GE(renderer.flattenedObjects(), 5u) << "all but the brush in the backdrop";
    low->addChildAt(top, 0);  // under the red square now
    for (int frame = 0; frame < 12; ++frame) {
        brush->setPosition(frame * 6, 30);  // passes over both squares
        renderer.renderFrame(*stage, screen.surface());
        ASSERT_LE(worstDifference(screen, drawnWhole(renderer, *stage, 400, 200)), 2)
            << "frame " << frame << " after the move";
    }
}

}  // namespace
}  // namespace fp::render
