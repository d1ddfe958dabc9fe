// The level selection screen with the game's artwork: panels open their levels, and the
// ad-unlock badges of panels 3 and 4 ask for one ad on the first press without holding the
// level back.
#include <gtest/gtest.h>

#include "app/Config.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "support/ShellFixture.hpp"

namespace fp::test {
namespace {

constexpr const char* kEmbedAd = "QUORREL_SHOW_EMBED_UI_AD";

class LevelSelectionTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        connectHost();
        show(Config::GAME_PLAY);
    }
    bool badgeVisible(int panel) {
        auto badge = member("Panle_mc" + std::to_string(panel) + "/getfree_mc");
        return badge && badge->visible();
    }
};

TEST_F(LevelSelectionTest, EachPanelOpensItsLevelAndOnlyBadgedPanelsAskForAnAd) {
    struct Case {
        int panel;
        const char* level;
        size_t ads;
    };
    const Case cases[] = {{1, "Player_Mask_1", 0},
                          {2, "Player_Mask_2", 0},
                          {3, "Player_Mask_3", 1},
                          {4, "Player_Mask_4", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        show(Config::GAME_PLAY);
        host.calls.clear();
        AdAPI::lastShowEmebedUIAdTime = AdAPI::INITIAL_EMBED_UI_AD_TIME;
        tap("Panle_mc" + std::to_string(c.panel));
        EXPECT_EQ(screenName(), c.level);
        EXPECT_EQ(commandCount(kEmbedAd), c.ads);
        EXPECT_TRUE(member("mcCheese")) << "the level screen holds its painting stage";
    }
}

TEST_F(LevelSelectionTest, TheFirstPressOnPanel3TakesItsBadgeAndTheSameTapOpensLevel3) {
    EXPECT_TRUE(badgeVisible(3));
    EXPECT_TRUE(badgeVisible(4));
    auto panel3 = member("Panle_mc3");
    auto title = Main::getInstance().currentScreen();

    press(centreOf("Panle_mc3"));
    EXPECT_EQ(commandCount(kEmbedAd), 1u);
    EXPECT_FALSE(badgeVisible(3));
    EXPECT_TRUE(badgeVisible(4));
    EXPECT_EQ(Main::getInstance().currentScreen(), title) << "nothing opens on the press";

    release(centreOf("Panle_mc3"));
    EXPECT_EQ(screenName(), "Player_Mask_3");
    EXPECT_TRUE(member("mcCheese"));
    EXPECT_EQ(commandCount(kEmbedAd), 1u);
}

TEST_F(LevelSelectionTest, BadgesAreBackOnEveryNewLevelSelection) {
    tap("Panle_mc3");
    show(Config::SPLASH_SCREEN);
    show(Config::GAME_PLAY);
    EXPECT_TRUE(badgeVisible(3));
    EXPECT_TRUE(badgeVisible(4));
}

TEST_F(LevelSelectionTest, WithNoMoreAdsThereAreNoBadgesAndNoAds) {
    AdAPI::noMoreAds();
    show(Config::GAME_PLAY);
    EXPECT_FALSE(badgeVisible(3));
    EXPECT_FALSE(badgeVisible(4));
    host.calls.clear();
    tap("Panle_mc4");
    EXPECT_EQ(commandCount(kEmbedAd), 0u);
    EXPECT_EQ(screenName(), "Player_Mask_4");
}

TEST_F(LevelSelectionTest, NoMoreAdsWhileShownTakesBothBadges) {
    AdAPI::noMoreAds();
    EXPECT_FALSE(badgeVisible(3));
    EXPECT_FALSE(badgeVisible(4));
}

TEST_F(LevelSelectionTest, PanelsShowTheHandAndAskTheHostToHideTheStoreLogo) {
    EXPECT_GE(commandCount("QUORREL_HIDE_APP_STORE_LOGO"), 1u);
    for (int i = 1; i <= 4; ++i) {
        auto panel = std::dynamic_pointer_cast<runtime::InteractiveObject>(
            member("Panle_mc" + std::to_string(i)));
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->buttonMode()) << i;
    }
}

// More faces than fit: eight on a page in two rows, whole and apart, and arrows that turn to
// the rest; every panel still opens its own face.
TEST_F(LevelSelectionTest, MoreFacesThanFitGoOnPagesTurnedByArrows) {
    auto& registry = runtime::SymbolRegistry::instance();
    const auto tiger = registry.timeline("PaintingStage15");
    ASSERT_TRUE(tiger);
    for (int k = 5; k <= 10; ++k) {  // six more faces, each the tiger's stage under its own name
        auto copy = std::make_shared<runtime::Timeline>(*tiger);
        copy->params["face"] = runtime::Value{"extra" + std::to_string(k)};
        copy->params["order"] = runtime::Value{static_cast<double>(k)};
        registry.defineTimeline("PaintingStageExtra" + std::to_string(k), copy);
    }
    show(Config::GAME_PLAY);
    std::vector<runtime::Rect> boxes;
    for (int k = 1; k <= 8; ++k) {
        auto panel = member("Panle_mc" + std::to_string(k));
        ASSERT_TRUE(panel) << k;
        boxes.push_back(panel->getBounds(stage.get()));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& b = boxes[i];
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= 1024 && b.y + b.height <= 768) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(b.intersects(boxes[j])) << j << " and " << i;
    }
    EXPECT_FALSE(member("Panle_mc9")) << "the ninth face is on the next page";
    EXPECT_FALSE(member("pagePrev_btn"));
    tap("pageNext_btn");
    EXPECT_FALSE(member("Panle_mc1"));
    EXPECT_TRUE(member("Panle_mc9"));
    EXPECT_TRUE(member("Panle_mc10"));
    EXPECT_FALSE(member("pageNext_btn")) << "the last page";
    tap("pagePrev_btn");
    EXPECT_TRUE(member("Panle_mc1"));
    tap("pageNext_btn");
    tap("Panle_mc10");
    EXPECT_EQ(screenName(), "Player_Mask_1") << "the extra faces share the tiger's screen";
}

}  // namespace
}  // namespace fp::test
