#include "gamekit/property/utils/GetFreeProperty.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamekit/support/KitFixture.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/FakeHost.hpp"
#include "hostkit/api/VirtualBridgeClock.hpp"
#include "runtime/GlobalSlots.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {
namespace {

using runtime::MouseEvent;

// A level panel holding its badge, inside a screen, on the stage.
class GetFreePropertyTest : public test::KitFixture, protected API_internal {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(clock);
        host.install();
        API::isReady();
        clock->advance(ApiCore::DETECTION_PERIOD_MS);

        stage->addChild(screen);
        panel->graphics().beginFill(0xffcc00);
        panel->graphics().drawRect(0, 0, 200, 200);
        panel->graphics().endFill();
        panel->setPosition(100, 100);
        screen->addChild(panel);
        badge->graphics().beginFill(0xff0000);
        badge->graphics().drawRect(0, 0, 40, 40);
        badge->graphics().endFill();
        panel->addChild(badge);
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK}) {
            panel->addEventListener(type, [this, type](runtime::Event&) {
                heard.push_back("panel " + std::string(type));
            });
            screen->addEventListener(type, [this, type](runtime::Event&) {
                heard.push_back("screen " + std::string(type));
            });
        }
    }
    void TearDown() override {
        KitFixture::TearDown();
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<test::VirtualBridgeClock>());
    }

    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    long adRequests() const {
        const auto names = host.commands();
        return std::count(names.begin(), names.end(), "QUORREL_SHOW_EMBED_UI_AD");
    }

    std::shared_ptr<test::VirtualBridgeClock> clock = std::make_shared<test::VirtualBridgeClock>();
    test::FakeHost host;
    std::shared_ptr<runtime::Sprite> screen = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> panel = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> badge = std::make_shared<runtime::Sprite>();
    std::vector<std::string> heard;
};

TEST_F(GetFreePropertyTest, TheFirstPressAsksForAnAdAndTheSameTouchClicksThePanel) {
    attach(panel, std::make_shared<GetFreeProperty>(badge));
    tap(150, 150);
    EXPECT_EQ(adRequests(), 1);
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(heard, (std::vector<std::string>{"panel mouseUp", "screen mouseUp", "panel click",
                                               "screen click"}))
        << "the press is stopped; release and click get through";
    heard.clear();
    tap(150, 150);
    EXPECT_EQ(adRequests(), 1) << "a second tap asks for no ad";
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(GetFreePropertyTest, TheAdRequestHasIntervalZeroAndACompletionRoutine) {
    AdAPI::showEmbedUIAd();  // a recent ad would hold back a request with the usual spacing
    attach(panel, std::make_shared<GetFreeProperty>(badge, "panel3"));
    GetFreeProperty::hasShownAdIDs.clear();
    press(150, 150);
    ASSERT_EQ(adRequests(), 2);
    EXPECT_EQ(GetFreeProperty::hasShownAdIDs, (std::vector<std::string>{"panel3"}));
    // The host calling the routine later finds the badge gone already.
    const auto& payload = host.calls.back().payload;
    ASSERT_TRUE(payload["completeHandler"].isCallback());
    payload["completeHandler"].call();
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(GetFreeProperty::hasShownAdIDs, (std::vector<std::string>{"panel3", "panel3"}));
}

TEST_F(GetFreePropertyTest, NoMoreAdsAlreadySetFreesThePanelAtOnce) {
    AdAPI::noMoreAds();
    auto behaviour = attach(panel, std::make_shared<GetFreeProperty>(badge));
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(behaviour->ui(), nullptr);
    press(150, 150);
    EXPECT_EQ(adRequests(), 0);
    EXPECT_EQ(heard.front(), "panel mouseDown");
}

TEST_F(GetFreePropertyTest, NoMoreAdsWhileShownHidesTheBadgeAndFreesThePanel) {
    auto behaviour = attach(panel, std::make_shared<GetFreeProperty>(badge));
    std::weak_ptr<GetFreeProperty> alive = behaviour;
    AdAPI::showBannerAd();  // other commands change nothing
    EXPECT_TRUE(badge->visible());
    AdAPI::noMoreAds();
    EXPECT_FALSE(badge->visible());
    EXPECT_EQ(behaviour->ui(), nullptr);
    press(150, 150);
    EXPECT_EQ(adRequests(), 0);
    EXPECT_EQ(heard.front(), "panel mouseDown");
}

TEST_F(GetFreePropertyTest, StageInterceptionActsOnlyInsideTheBoundingBox) {
    auto other = box(600, 100);
    other->addEventListener(MouseEvent::MOUSE_DOWN,
                            [this](runtime::Event&) { heard.push_back("other mouseDown"); });
    std::vector<std::string> onStage;
    stage->addEventListener(MouseEvent::MOUSE_DOWN,
                            [&](runtime::Event&) { onStage.push_back("stage mouseDown"); });
    attach(panel, std::make_shared<GetFreeProperty>(badge, std::nullopt, true));

    press(650, 150);
    EXPECT_EQ(adRequests(), 0);
    EXPECT_EQ(onStage.size(), 1u) << "a press outside passes untouched";
    EXPECT_TRUE(badge->visible());

    heard.clear();
    press(150, 150);
    EXPECT_EQ(adRequests(), 1);
    EXPECT_EQ(onStage.size(), 1u) << "stopped at the stage";
    EXPECT_EQ(heard, (std::vector<std::string>{"panel mouseDown", "screen mouseDown"}))
        << "the stage hears it last, as it bubbles";
    EXPECT_FALSE(badge->visible());
}

TEST_F(GetFreePropertyTest, TheBridgeObserverHoldsTheBehaviourUntilItsDispose) {
    std::weak_ptr<GetFreeProperty> alive;
    {
        auto behaviour = std::make_shared<GetFreeProperty>(badge);
        alive = behaviour;
        PropertyManager::addProperty(panel, behaviour, "badge");
    }
    EXPECT_FALSE(alive.expired());
    PropertyManager::removeProperty("badge");
    EXPECT_TRUE(alive.expired()) << "dispose let go of the observer";
    EXPECT_TRUE(badge->visible()) << "removal alone does not hide the badge";
    press(150, 150);
    EXPECT_EQ(heard.front(), "panel mouseDown");
}

TEST_F(GetFreePropertyTest, WithoutABadgeObjectNothingFails) {
    auto behaviour = attach(panel, std::make_shared<GetFreeProperty>());
    EXPECT_NO_THROW(press(150, 150));
    EXPECT_EQ(adRequests(), 1);
    EXPECT_EQ(behaviour->ui(), nullptr);
}

}  // namespace
}  // namespace fp
