// The real binary showing a fixture assets folder (no game registered): find, click, tree
// and events through the automation protocol.
#include <gtest/gtest.h>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;

namespace {

class PreviewTest : public ::testing::Test {
protected:
    std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        const Json answer = game_.ok({{"op", "events"}});
        for (const auto& e : answer["events"])
            if (e["kind"] == "log") lines.push_back(e["text"]);
        return lines;
    }

    Game game_{{"--assets", FP_FIXTURES_DIR "/assets-basic"}};
};

}  // namespace

TEST_F(PreviewTest, ClickAtFoundBoundsReachesTheButton) {
    game_.ok({{"op", "tick"}});
    auto nodes = game_.find("round_btn");
    ASSERT_EQ(nodes.size(), 1u) << nodes.dump();
    EXPECT_EQ(nodes[0]["path"], "FixtureScreen/round_btn");
    EXPECT_EQ(nodes[0]["bounds"], Json::parse("[452, 324, 120, 120]"));
    game_.clickCentre(nodes[0]);
    EXPECT_EQ(logLines(), std::vector<std::string>{"click FixtureScreen/round_btn"});
}

TEST_F(PreviewTest, ATapOnTheRoundButtonsTransparentCornerMissesIt) {
    game_.ok({{"op", "tick"}});
    auto b = game_.find("round_btn")[0]["bounds"];
    game_.ok({{"op", "click"}, {"x", b[0].get<double>() + 3}, {"y", b[1].get<double>() + 3}});
    for (const auto& line : logLines()) EXPECT_NE(line, "click FixtureScreen/round_btn");
}

TEST_F(PreviewTest, PressAndReleaseOnDifferentObjectsIsNoClick) {
    game_.ok({{"op", "tick"}});
    game_.ok({{"op", "pointer"}, {"action", "down"}, {"x", 512}, {"y", 384}});
    game_.ok({{"op", "pointer"}, {"action", "move"}, {"x", 900}, {"y", 700}});
    game_.ok({{"op", "pointer"}, {"action", "up"}, {"x", 900}, {"y", 700}});
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PreviewTest, TreeShowsTheStageWithClipsAndTheirFrames) {
    auto answer = game_.ok({{"op", "tree"}});
    EXPECT_EQ(answer["screen"], "") << "no game announced a screen";
    const auto& tree = answer["tree"];
    EXPECT_EQ(tree["class"], "Stage");
    ASSERT_EQ(tree["children"].size(), 1u);
    const auto& screen = tree["children"][0];
    EXPECT_EQ(screen["name"], "FixtureScreen");
    EXPECT_EQ(screen["frame"], 1);
    auto blink = game_.find("blink_mc");
    ASSERT_EQ(blink.size(), 1u);
    EXPECT_EQ(blink[0]["frames"], 2);
    auto hidden = game_.find("mcsp1");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]["visible"], false);
}
