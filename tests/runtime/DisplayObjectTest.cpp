#include "runtime/DisplayObject.hpp"

#include <gtest/gtest.h>

#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

using namespace fp::runtime;

namespace {

std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-6) << "left";
    EXPECT_NEAR(r.y, y, 1e-6) << "top";
    EXPECT_NEAR(r.width, w, 1e-6) << "width";
    EXPECT_NEAR(r.height, h, 1e-6) << "height";
}

}  // namespace

TEST(DisplayObject, BoundsInAnySpaceFollowTranslateScaleAndClockwiseRotation) {
    auto stage = std::make_shared<Stage>();
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setPosition(100, 50);
    holder->setScale(2);
    auto b = holder->addChild(box(10, 20));
    b->setPosition(5, 5);
    expectRect(b->getBounds(b.get()), 0, 0, 10, 20);
    expectRect(b->getBounds(holder.get()), 5, 5, 10, 20);
    expectRect(b->getBounds(nullptr), 110, 60, 20, 40);
    expectRect(holder->getBounds(stage.get()), 110, 60, 20, 40);

    b->setRotation(90);  // clockwise: the box swings to the left of its origin
    expectRect(b->getBounds(holder.get()), -15, 5, 20, 10);
    EXPECT_NEAR(b->width(), 20, 1e-9);
    EXPECT_NEAR(b->height(), 10, 1e-9);
    b->setRotation(450);
    EXPECT_EQ(b->rotation(), 90);
    b->setRotation(-270);
    EXPECT_EQ(b->rotation(), 90);
}

TEST(DisplayObject, PointConversionRoundTripsBetweenSpaces) {
    auto stage = std::make_shared<Stage>();
    auto a = stage->addChild(std::make_shared<Sprite>());
    a->setPosition(30, 40);
    a->setRotation(30);
    a->setScaleX(1.5);
    auto b = stage->addChild(std::make_shared<Sprite>());
    b->setPosition(-7, 3);
    b->setScaleY(0.5);
    Point p{12, -4};
    Point g = a->localToGlobal(p);
    Point back = a->globalToLocal(g);
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    Point inB = a->localTo(b.get(), p);
    Point viaGlobal = b->globalToLocal(g);
    EXPECT_NEAR(inB.x, viaGlobal.x, 1e-9);
    EXPECT_NEAR(inB.y, viaGlobal.y, 1e-9);
}

TEST(DisplayObject, SettingWidthOrHeightRescalesAndZeroSizeCanGrowBack) {
    auto b = box(40, 10);
    b->setWidth(80);
    EXPECT_DOUBLE_EQ(b->scaleX(), 2);
    EXPECT_DOUBLE_EQ(b->width(), 80);
    b->setHeight(5);
    EXPECT_DOUBLE_EQ(b->scaleY(), 0.5);
    b->setWidth(0);
    b->setHeight(0);
    EXPECT_EQ(b->width(), 0);
    b->setWidth(20);
    b->setHeight(30);
    EXPECT_DOUBLE_EQ(b->width(), 20) << "an object shrunk to nothing must be able to grow";
    EXPECT_DOUBLE_EQ(b->height(), 30);

    auto rotated = box(10, 10);
    rotated->setRotation(30);
    rotated->setWidth(25);
    EXPECT_NEAR(rotated->width(), 25, 1e-9);

    auto empty = std::make_shared<Sprite>();
    empty->setWidth(50);
    EXPECT_EQ(empty->scaleX(), 1) << "nothing drawn: nothing to size";
}

TEST(DisplayObject, BoundingBoxHitTestInStageSpaceCountsHiddenObjects) {
    auto stage = std::make_shared<Stage>();
    auto left = stage->addChild(std::make_shared<Sprite>());
    left->setPosition(100, 100);
    auto tip = left->addChild(box(10, 10));
    auto area = stage->addChild(box(50, 50));
    area->setPosition(105, 95);
    EXPECT_TRUE(tip->hitTestObject(*area));
    area->setVisible(false);
    EXPECT_TRUE(tip->hitTestObject(*area)) << "hidden objects still take part";
    area->setX(110);  // touching edges only
    EXPECT_FALSE(tip->hitTestObject(*area));
    left->setX(101);  // the parent's move carries the tip along
    EXPECT_TRUE(tip->hitTestObject(*area));
}

TEST(DisplayObject, StrokesWidenDrawnBounds) {
    Shape s;
    s.graphics().lineStyle(4, 0x000000);
    s.graphics().moveTo(0, 0);
    s.graphics().lineTo(100, 0);
    expectRect(s.getBounds(&s), -2, -2, 104, 4);
    s.graphics().clear();
    s.graphics().drawCircle(10, 10, 5);
    expectRect(s.getBounds(&s), 5, 5, 10, 10);
}

TEST(DisplayObject, ChangeMarksReachAncestorsUntilCleared) {
    auto root = std::make_shared<Sprite>();
    auto mid = root->addChild(std::make_shared<Sprite>());
    auto leaf = mid->addChild(box(1, 1));
    for (auto* o : {static_cast<DisplayObject*>(root.get()), static_cast<DisplayObject*>(mid.get()),
                    static_cast<DisplayObject*>(leaf.get())}) {
        o->clearChanged();
    }
    leaf->setX(leaf->x());  // no real change
    EXPECT_FALSE(root->subtreeChanged());
    leaf->setAlpha(0.5);
    EXPECT_TRUE(leaf->changed());
    EXPECT_FALSE(mid->changed());
    EXPECT_TRUE(mid->subtreeChanged());
    EXPECT_TRUE(root->subtreeChanged());
}
