// The screen flow of the real game, walked with clicks through the automation protocol:
// title, help, level selection, each level and back to the title by the return control.
#include <gtest/gtest.h>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

class ShellFlow : public ::testing::Test {
protected:
    void SetUp() override {
        game.ok({{"op", "wait"}, {"ms", 500}});  // the host is found by then
        game.ok({{"op", "events"}});
    }
    // Clicks `name` and returns what happened on that click.
    Json clickOn(const std::string& name) {
        clickNamed(game, name);
        game.ok({{"op", "tick"}});
        return game.ok({{"op", "events"}})["events"];
    }
    std::string screen() { return game.ok({{"op", "tree"}})["screen"]; }
    bool badgeVisible(int panel) {
        for (const auto& n : game.find("getfree_mc"))
            if (n["path"].get<std::string>().find("Panle_mc" + std::to_string(panel)) !=
                std::string::npos)
                return n["visible"];
        return false;
    }

    Game game;
};

TEST_F(ShellFlow, TheGameStartsOnTheTitleScreen) {
    EXPECT_EQ(screen(), "SplashScreen");
    EXPECT_EQ(game.find("playBtn").size(), 1u);
    EXPECT_EQ(game.find("help_btn").size(), 1u);
}

TEST_F(ShellFlow, EveryStepOfTheFlowTable) {
    struct Step {
        const char* click;
        const char* to;
    };
    const Step help[] = {{"help_btn", "HelpScreen"}, {"help_btn", "GamePlay"}};
    for (const auto& s : help)
        EXPECT_EQ(screensIn(clickOn(s.click)), std::vector<std::string>{s.to});

    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        const std::string panel = "Panle_mc" + std::to_string(level);
        const std::string mask = "Player_Mask_" + std::to_string(level);
        if (screen() != "GamePlay") clickOn("playBtn");
        EXPECT_EQ(screensIn(clickOn(panel)), std::vector<std::string>{mask});
        ASSERT_EQ(game.find("mcCheese").size(), 1u);

        auto back = clickOn("btn_home");
        EXPECT_EQ(screensIn(back), std::vector<std::string>{"SplashScreen"});
        EXPECT_EQ(commandsIn(back, "QUORREL_SHOW_SCENE_CHANGE_AD").size(), 1u);
        EXPECT_EQ(screensIn(clickOn("playBtn")), std::vector<std::string>{"GamePlay"});
    }
}

TEST_F(ShellFlow, ALevelOpenedAgainStartsFromItsFirstStep) {
    openLevel(game, 1);
    pointer(game, "up", trace(game, 15, 15, true));
    tick(game);
    ASSERT_EQ(frameOf(game, "mcCheese"), 3) << "the outline is done";
    clickOn("btn_home");
    openLevel(game, 1);
    EXPECT_EQ(frameOf(game, "mcCheese"), 1);
    EXPECT_EQ(game.find("p1").size(), 1u) << "the points are there to trace again";
}

TEST_F(ShellFlow, ClicksBesideTheButtonsChangeNothing) {
    const std::pair<double, double> empty[] = {{40, 740}, {250, 680}, {1000, 300}, {300, 600}};
    for (const char* next : {"help_btn", "help_btn", ""}) {
        const std::string before = screen();
        for (auto [x, y] : empty) game.ok({{"op", "click"}, {"x", x}, {"y", y}});
        game.ok({{"op", "tick"}});
        EXPECT_TRUE(screensIn(game.ok({{"op", "events"}})["events"]).empty()) << before;
        EXPECT_EQ(screen(), before);
        if (*next) clickOn(next);
    }
}

// A child's tap near the edge of a button, held while the button shrinks under the finger,
// still takes the child on.
TEST_F(ShellFlow, AHeldTapNearTheEdgeOfAButtonActs) {
    const struct {
        const char* button;
        const char* next;
    } taps[] = {{"playBtn", "GamePlay"}, {"Panle_mc1", "Player_Mask_1"}, {"btn_home", "SplashScreen"}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.button);
        game.ok({{"op", "wait"}, {"ms", 600}});  // out of the double-tap guard's reach
        const Json b = node(game, tap.button).at("bounds");
        const std::pair<double, double> edge{b[0].get<double>() + b[2].get<double>() * 0.95,
                                             b[1].get<double>() + b[3].get<double>() / 2};
        pointer(game, "down", edge);
        game.ok({{"op", "wait"}, {"ms", 250}});
        pointer(game, "up", edge);
        tick(game);
        waitOutModal(game);
        EXPECT_EQ(screen(), tap.next);
    }
}

TEST_F(ShellFlow, TheBadgeOnPanel3AsksForOneAdAndTheSameTapOpensLevel3) {
    clickOn("playBtn");
    EXPECT_TRUE(badgeVisible(3));
    EXPECT_TRUE(badgeVisible(4));
    auto nodes = game.find("Panle_mc3");
    ASSERT_EQ(nodes.size(), 1u);
    const auto& b = nodes[0]["bounds"];
    const double x = b[0].get<double>() + b[2].get<double>() / 2;
    const double y = b[1].get<double>() + b[3].get<double>() / 2;

    game.ok({{"op", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
    EXPECT_FALSE(badgeVisible(3));
    EXPECT_TRUE(badgeVisible(4));
    game.ok({{"op", "pointer"}, {"action", "up"}, {"x", x}, {"y", y}});
    game.ok({{"op", "tick"}});
    auto events = game.ok({{"op", "events"}})["events"];
    EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").size(), 1u);
    EXPECT_EQ(screensIn(events), std::vector<std::string>{"Player_Mask_3"});

    clickOn("btn_home");
    clickOn("playBtn");
    EXPECT_TRUE(badgeVisible(3)) << "a new level selection shows the badges again";
    EXPECT_TRUE(badgeVisible(4));
}

TEST_F(ShellFlow, ATapOnTheFreeRibbonItselfOpensTheLevelWithOneAdRequest) {
    for (int panel : {3, 4}) {
        SCOPED_TRACE(panel);
        clickOn("playBtn");
        Json ribbon;
        for (const auto& n : game.find("getfree_mc"))
            if (n["path"].get<std::string>().find("Panle_mc" + std::to_string(panel)) !=
                std::string::npos)
                ribbon = n;
        ASSERT_TRUE(ribbon.is_object());
        game.clickCentre(ribbon);  // the ribbon hides on the press; the release lands on the panel
        game.ok({{"op", "tick"}});
        auto events = game.ok({{"op", "events"}})["events"];
        EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").size(), 1u);
        EXPECT_EQ(screensIn(events),
                  std::vector<std::string>{"Player_Mask_" + std::to_string(panel)});
        clickOn("btn_home");
    }
}

TEST_F(ShellFlow, Panels1And2NeverAskForAnAd) {
    for (const char* panel : {"Panle_mc1", "Panle_mc2"}) {
        clickOn("playBtn");
        auto events = clickOn(panel);
        EXPECT_TRUE(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").empty()) << panel;
        clickOn("btn_home");
    }
}

}  // namespace
}  // namespace fp::e2e
