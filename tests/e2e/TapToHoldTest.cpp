// Tap to hold, played through the real game: a child who cannot hold a drag taps the first
// dot, moves round the outline with nothing held down, and taps again to put the pencil down;
// a tapped pot's brush paints as it moves, a tap puts it down (it then paints nothing) and
// the next tap picks it up again. Both the command line and the setting turn it on.
#include <gtest/gtest.h>

#include <fstream>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

void tap(Game& game, std::pair<double, double> at) {
    pointer(game, "down", at);
    pointer(game, "up", at);
    tick(game);
}

// Taps the first dot, then moves (no button) through every dot and back to the first.
void traceByTaps(Game& game, int points) {
    const auto p1 = centreOf(node(game, "p1"));
    tap(game, p1);
    auto at = p1;
    for (int i = 2; i <= points; ++i) {
        auto next = centreOf(node(game, "p" + std::to_string(i)));
        dragTo(game, at, next);
        at = next;
    }
    dragTo(game, at, p1);
}

TEST(TapToHold, TheOutlineIsTracedAndTheFacePaintedWithTapsAndMovesAlone) {
    Game game({"--tap-to-hold"});
    openLevel(game, 1);
    traceByTaps(game, 15);
    ASSERT_EQ(frameOf(game, "mcCheese"), 3) << "the closed outline leads to the first brush";

    clickNamed(game, "pan_brust1");
    tick(game);
    const Json area = node(game, "hit1");
    for (int i = 0; i < 20; ++i) rubOnce(game, area);
    const int painted = frameOf(game, "hit1");
    EXPECT_GT(painted, 1) << "the picked-up brush paints as it moves";

    tap(game, centreOf(area));  // put down
    const int putDown = frameOf(game, "hit1");
    for (int i = 0; i < 20; ++i) rubOnce(game, area);
    EXPECT_EQ(frameOf(game, "hit1"), putDown) << "a brush put down paints nothing";
    EXPECT_TRUE(node(game, "mcBrush_Move1")["visible"]) << "it stays in the hand";

    tap(game, centreOf(area));  // picked up again
    for (int i = 0; i < 20; ++i) rubOnce(game, area);
    EXPECT_GT(frameOf(game, "hit1"), putDown);

    // The rest of the face, each pot tapped once; the step's end leaves nothing held, so the
    // next pot's tap is an ordinary tap.
    for (int guard = 0; guard < 6 && frameOf(game, "mcCheese") < 10; ++guard) {
        const int frame = frameOf(game, "mcCheese");
        if (guard > 0) {
            clickNamed(game, "pan_brust" + std::to_string(frame - 2));
            tick(game);
        }
        const Json hit = node(game, "hit1");
        for (int i = 0; i < 600 && frameOf(game, "mcCheese") == frame; ++i) rubOnce(game, hit);
        game.ok({{"op", "wait"}, {"ms", 1100}});
    }
    EXPECT_EQ(frameOf(game, "mcCheese"), 10) << "the finished face";
}

TEST(TapToHold, TheNextTapPutsThePencilDownAndTheOutlineStartsAgain) {
    Game game({"--tap-to-hold"});
    openLevel(game, 1);
    const auto p1 = centreOf(node(game, "p1"));
    const auto p2 = centreOf(node(game, "p2"));
    tap(game, p1);
    EXPECT_TRUE(node(game, "ball_mc")["visible"]) << "the tap picked the pencil up";
    dragTo(game, p1, p2);
    EXPECT_EQ(frameOf(game, "p2"), 2) << "the second dot reached with no button held";
    const auto between = std::make_pair((p2.first + p1.first) / 2, (p2.second + p1.second) / 2);
    dragTo(game, p2, between);
    tap(game, between);
    EXPECT_FALSE(node(game, "ball_mc")["visible"]) << "the second tap put it down";
    EXPECT_EQ(frameOf(game, "p1"), 1) << "the outline starts again at the first dot";
    dragTo(game, between, p2);
    EXPECT_EQ(frameOf(game, "p2"), 3) << "moves alone no longer trace";
}

// Without it, a tap drops the pencil at once and moves trace nothing; the setting turns it on.
TEST(TapToHold, IsOffUnlessTheCommandLineOrTheSettingTurnsItOn) {
    {
        Game game;
        openLevel(game, 1);
        const auto p1 = centreOf(node(game, "p1"));
        tap(game, p1);
        dragTo(game, p1, centreOf(node(game, "p2")));
        EXPECT_EQ(frameOf(game, "p2"), 3) << "a tap alone holds nothing";
    }
    TempDir dir;
    const auto settings = dir.path() / "settings.json";
    std::ofstream(settings) << R"({"tapToHold": true})";
    Game game({"--settings", settings.string()});
    openLevel(game, 1);
    const auto p1 = centreOf(node(game, "p1"));
    tap(game, p1);
    dragTo(game, p1, centreOf(node(game, "p2")));
    EXPECT_EQ(frameOf(game, "p2"), 2) << "the setting holds the pencil";
}

}  // namespace
}  // namespace fp::e2e
