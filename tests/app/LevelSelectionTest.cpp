// The level selection screen with the game's artwork: panels open their levels, and the
// ad-unlock badges of panels 3 and 4 ask for one ad on the first press without holding the
// level back.
#include <gtest/gtest.h>

#include "app/Config.hpp"
#include "hostkit/api/AdAPI.hpp"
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

}  // namespace
}  // namespace fp::test
