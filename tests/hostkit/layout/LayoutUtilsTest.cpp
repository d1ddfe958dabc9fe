#include "hostkit/layout/LayoutUtils.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "hostkit/layout/GameInfo.hpp"
#include "runtime/Sprite.hpp"

namespace fp {
namespace {

class LayoutUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameInfo::resetForTests();
        stretch(1024, 768, 2048, 1152);  // x stretched by 2, y by 1.5
    }
    void TearDown() override { GameInfo::resetForTests(); }

    static void stretch(double designW, double designH, double screenW, double screenH) {
        GameInfo::stageOriginalWidth = designW;
        GameInfo::stageOriginalHeight = designH;
        GameInfo::screenWidth = screenW;
        GameInfo::screenHeight = screenH;
        GameInfo::stageScaleX = screenW / designW;
        GameInfo::stageScaleY = screenH / designH;
    }
    static std::shared_ptr<runtime::Sprite> drawn(double w, double h) {
        auto s = std::make_shared<runtime::Sprite>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        return s;
    }
};

TEST_F(LayoutUtilsTest, AdjustSizeShrinksTheAxisStretchedMore) {
    struct Case {
        double scaleX, scaleY, w, h;
    };
    const Case cases[] = {{2, 1, 50, 100}, {1, 2, 100, 50}, {1.5, 1.5, 100, 100}};
    for (const auto& c : cases) {
        stretch(1024, 768, 1024 * c.scaleX, 768 * c.scaleY);
        auto obj = drawn(100, 100);
        LayoutUtils::adjustSize(*obj);
        EXPECT_DOUBLE_EQ(obj->width(), c.w) << c.scaleX << " by " << c.scaleY;
        EXPECT_DOUBLE_EQ(obj->height(), c.h) << c.scaleX << " by " << c.scaleY;
    }
    stretch(1024, 768, 2048, 768);
    auto twice = drawn(100, 100);
    LayoutUtils::adjustSize(*twice);
    LayoutUtils::adjustSize(*twice);
    EXPECT_DOUBLE_EQ(twice->width(), 25) << "it corrects the current size again";
}

TEST_F(LayoutUtilsTest, FitsToAWidthOrHeightThenCorrectsTheOtherSide) {
    auto wide = drawn(200, 100);
    wide->setScale(3);
    LayoutUtils::adjustWidthTo(*wide, 400);
    EXPECT_DOUBLE_EQ(wide->width(), 400);
    EXPECT_DOUBLE_EQ(wide->height(), 200 * 2 / 1.5);

    auto tall = drawn(100, 200);
    tall->setScaleX(0.2);
    LayoutUtils::adjustHeightTo(*tall, 300);
    EXPECT_DOUBLE_EQ(tall->height(), 300);
    EXPECT_DOUBLE_EQ(tall->width(), 150 * 1.5 / 2);

    auto empty = std::make_shared<runtime::Sprite>();
    EXPECT_NO_THROW(LayoutUtils::adjustWidthTo(*empty, 100)) << "nothing drawn, nothing fails";
}

TEST_F(LayoutUtilsTest, ConvertsBetweenScreenPixelsAndStageUnits) {
    struct Case {
        const char* name;
        double (*convert)(double);
        double in, out;
    };
    const Case cases[] = {
        {"screenXToStageX", LayoutUtils::screenXToStageX, 1024, 512},
        {"screenYToStageY", LayoutUtils::screenYToStageY, 576, 384},
        {"screenWidthToStageWidth", LayoutUtils::screenWidthToStageWidth, 60, 30},
        {"screenHeightToStageHeight", LayoutUtils::screenHeightToStageHeight, 60, 40},
        {"stageXToScreenX", LayoutUtils::stageXToScreenX, 512, 1024},
        {"stageYToScreenY", LayoutUtils::stageYToScreenY, 384, 576},
        {"stageWidthToScreenWidth", LayoutUtils::stageWidthToScreenWidth, 30, 60},
        {"stageHeightToScreenHeight", LayoutUtils::stageHeightToScreenHeight, 40, 60},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.convert(c.in), c.out) << c.name;
}

}  // namespace
}  // namespace fp
