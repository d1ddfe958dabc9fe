#include "gamekit/property/effect/PopupProperty.hpp"

#include <gtest/gtest.h>

#include "gamekit/support/KitFixture.hpp"
#include "gamekit/support/RecordingSounds.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {
namespace {

class PopupPropertyTest : public test::KitFixture {
protected:
    void TearDown() override {
        runtime::TweenManager::instance().clear();
        KitFixture::TearDown();
    }
    // A panel drawn from (10, 20), sitting in some other container first.
    std::shared_ptr<runtime::Sprite> panelOf(double w, double h) {
        auto p = std::make_shared<runtime::Sprite>();
        p->graphics().beginFill(0xffffff);
        p->graphics().drawRect(10, 20, w, h);
        p->graphics().endFill();
        holder->addChild(p);
        return p;
    }
    std::shared_ptr<PopupProperty> open(const std::shared_ptr<runtime::Sprite>& panel,
                                        bool clickOutside = false, double scaleNum = 0.6,
                                        std::shared_ptr<SoundAssets::Sound> sound = nullptr) {
        return attach(panel, std::make_shared<PopupProperty>(clickOutside, sound, scaleNum),
                      "popup");
    }
    bool onStage(const std::shared_ptr<runtime::DisplayObject>& o) const {
        return o && o->stage() == stage.get();
    }

    std::shared_ptr<runtime::Sprite> holder = box(0, 0, 10, 10);
};

TEST_F(PopupPropertyTest, FitsByWidthOrByHeightCutToWholeUnitsAndCentred) {
    struct Case {
        const char* name;
        double panelW, panelH, scaleNum, stretchX, stretchY;
        double openW, openH;
    };
    const Case cases[] = {
        // 400/1024 > 100/768: by width to 0.6 x 1024 = 614.4, height 100 x 614.4 / 400.
        {"wide", 400, 100, 0.6, 1, 1, 614, 153},
        // by height to 0.6 x 768 = 460.8, width 100 x 460.8 / 400.
        {"tall", 100, 400, 0.6, 1, 1, 115, 460},
        // by width, then the height corrected for a stage stretched 2 by 1.
        {"wide, stretched", 400, 100, 0.8, 2, 1, 819, 409},
        // the corrected height (409.6 x 2) would pass the stage: both shrink by 819.2 / 614.4.
        {"wide, stretched past the stage", 400, 200, 0.8, 2, 1, 614, 614},
        // the corrected width (460.8 x 3) would pass it: both shrink by 1382.4 / 819.2.
        {"tall, stretched past the stage", 300, 400, 0.8, 1, 3, 819, 364},
    };
    for (const auto& c : cases) {
        GameInfo::stageScaleX = c.stretchX;
        GameInfo::stageScaleY = c.stretchY;
        auto panel = panelOf(c.panelW, c.panelH);
        auto popup = open(panel, false, c.scaleNum);
        auto wrapper = popup->ui();
        ASSERT_NE(wrapper, nullptr) << c.name;
        EXPECT_NE(wrapper, panel) << c.name << ": the ui is the wrapper";
        EXPECT_EQ(panel->parent(), wrapper.get()) << c.name;
        EXPECT_EQ(wrapper->x(), 512) << c.name;
        EXPECT_EQ(wrapper->y(), 384) << c.name;
        const auto local = panel->getBounds(wrapper.get());
        EXPECT_NEAR(local.x + local.width / 2, 0, 1e-9) << c.name << ": centred on the wrapper";
        EXPECT_NEAR(local.y + local.height / 2, 0, 1e-9) << c.name;
        wait(650);
        EXPECT_NEAR(wrapper->width(), c.openW, 1e-6) << c.name;
        EXPECT_NEAR(wrapper->height(), c.openH, 1e-6) << c.name;
        EXPECT_EQ(wrapper->alpha(), 1) << c.name;
        PropertyManager::removeProperty("popup");
        wait(400);
    }
}

TEST_F(PopupPropertyTest, OnEveryDeviceProfileTheWholePanelLiesOnTheStageInItsOwnShape) {
    struct Device {
        const char* name;
        double screenW, screenH;  // landscape
    };
    const Device devices[] = {{"android-phone", 2400, 1080},
                              {"android-tablet", 2560, 1600},
                              {"amazon-tablet", 1920, 1200},
                              {"iphone", 2532, 1170},
                              {"ipad", 2360, 1640}};
    // The shortcut popup's drawing and the grown-ups' gate.
    const std::pair<double, double> panels[] = {{600, 440}, {620, 660}};
    for (const auto& d : devices) {
        for (auto [w, h] : panels) {
            SCOPED_TRACE(std::string(d.name) + " " + std::to_string(w) + "x" + std::to_string(h));
            GameInfo::stageScaleX = d.screenW / 1024;
            GameInfo::stageScaleY = d.screenH / 768;
            auto popup = open(panelOf(w, h), false, 0.8);
            wait(650);
            const auto b = popup->ui()->getBounds(stage.get());
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.width, 1024);
            EXPECT_LE(b.y + b.height, 768);
            const double onScreen =
                (b.width * GameInfo::stageScaleX) / (b.height * GameInfo::stageScaleY);
            EXPECT_NEAR(onScreen, w / h, 0.01 * w / h) << "not squeezed on the screen";
            PropertyManager::removeProperty("popup");
            wait(400);
        }
    }
}

TEST_F(PopupPropertyTest, OpensFromNothingOverADimLayerAndClosesWithIt) {
    auto& sounds = test::RecordingSounds::fresh();
    auto panel = panelOf(400, 300);
    auto popup = open(panel, false, 0.6, SoundAssets::getClickSound(1));
    auto wrapper = popup->ui();
    auto dim = popup->mask();
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(sounds.plays, (std::vector<std::string>{"ClickSound1_C"}));
    EXPECT_EQ(stage->getChildIndex(dim.get()) + 1, stage->getChildIndex(wrapper.get()))
        << "the wrapper sits right above the dim layer, on top";
    EXPECT_EQ(stage->getChildIndex(wrapper.get()), stage->numChildren() - 1);
    EXPECT_DOUBLE_EQ(dim->width(), 1024);
    EXPECT_DOUBLE_EQ(dim->height(), 768);
    EXPECT_EQ(wrapper->alpha(), 0);
    EXPECT_EQ(wrapper->width(), 0);
    wait(300);
    EXPECT_GT(wrapper->alpha(), 0);
    EXPECT_LT(wrapper->alpha(), 1);
    wait(350);
    const double openW = wrapper->width(), openH = wrapper->height();
    // As wide as tall relative to the canvas: fitted by height, 0.6 x 768 = 460.8, cut.
    EXPECT_EQ(openH, 460);
    EXPECT_EQ(openW, 614);

    panel->dispatchEvent(runtime::Event(runtime::Event::CLOSE));
    wait(150);
    EXPECT_LT(wrapper->width(), openW);
    EXPECT_LT(dim->alpha(), 1);
    EXPECT_TRUE(onStage(wrapper));
    wait(200);
    EXPECT_FALSE(onStage(wrapper));
    EXPECT_FALSE(onStage(dim));
    EXPECT_EQ(panel->parent(), wrapper.get()) << "the panel leaves inside its wrapper";
    EXPECT_NEAR(wrapper->width(), openW * 0.3, 1e-6);
    EXPECT_NEAR(wrapper->height(), openH * 0.3, 1e-6);
    EXPECT_EQ(wrapper->alpha(), 0);
    EXPECT_EQ(popup->ui(), nullptr);
    EXPECT_EQ(popup->mask(), nullptr);
    PropertyManager::gc();
    EXPECT_EQ(PropertyManager::getProperty("popup"), nullptr) << "swept once closed";
}

TEST_F(PopupPropertyTest, TheDimLayerTakesClicksAndClosesOnlyWhenAskedTo) {
    int below = 0;
    auto under = box(0, 0, 100, 100);
    under->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++below; });
    auto kept = open(panelOf(400, 300), false);
    wait(650);
    press(20, 20);
    release(20, 20);
    wait(400);
    EXPECT_EQ(below, 0) << "nothing under the dim layer hears the click";
    EXPECT_NE(kept->ui(), nullptr) << "a click outside does not close it";
    PropertyManager::removeProperty("popup");
    wait(400);

    auto closes = open(panelOf(400, 300), true);
    wait(650);
    press(20, 20);
    release(20, 20);
    wait(400);
    EXPECT_EQ(closes->ui(), nullptr);
    EXPECT_EQ(below, 0);
}

TEST_F(PopupPropertyTest, AnOpenPopupWhoseStageIsClearedAtTheEndHoldsItselfNoLonger) {
    auto panel = panelOf(400, 300);
    auto popup = open(panel, true);
    wait(650);
    auto dim = popup->mask();
    ASSERT_TRUE(panel->hasEventListener(runtime::Event::CLOSE));
    ASSERT_TRUE(dim->hasEventListener(runtime::MouseEvent::CLICK));
    stage->removeChildren();
    EXPECT_FALSE(panel->hasEventListener(runtime::Event::CLOSE)) << "the panel holds it no more";
    EXPECT_FALSE(dim->hasEventListener(runtime::MouseEvent::CLICK)) << "nor does the dim layer";
}

TEST_F(PopupPropertyTest, RemovalByPanelLeavesItOpenAndByKeyClosesIt) {
    auto panel = panelOf(400, 300);
    std::weak_ptr<PopupProperty> alive = open(panel);
    attached.clear();
    wait(650);
    PropertyManager::removeProperty(panel);
    EXPECT_NE(PropertyManager::getProperty("popup"), nullptr);
    EXPECT_NE(alive.lock()->ui(), nullptr);

    PropertyManager::removeProperty("popup");
    EXPECT_FALSE(alive.expired()) << "the closing tween holds it";
    wait(400);
    EXPECT_TRUE(alive.expired()) << "nothing holds it once closed";
}

TEST_F(PopupPropertyTest, ASecondCloseRestartsFromTheCurrentSizeAndEndsOnce) {
    auto panel = panelOf(400, 300);
    auto popup = open(panel);
    auto wrapper = popup->ui();
    auto dim = popup->mask();
    wait(650);
    int removed = 0;
    wrapper->addEventListener(runtime::Event::REMOVED_FROM_STAGE,
                              [&](runtime::Event&) { ++removed; });
    panel->dispatchEvent(runtime::Event(runtime::Event::CLOSE));
    wait(150);
    const double midway = wrapper->width();
    PropertyManager::removeProperty("popup");  // a second close
    wait(200);
    EXPECT_TRUE(onStage(wrapper)) << "restarted: 0.3 s from the second close";
    wait(200);
    EXPECT_FALSE(onStage(wrapper));
    EXPECT_NEAR(wrapper->width(), midway * 0.3, 1e-6);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(onStage(dim));
}

}  // namespace
}  // namespace fp
