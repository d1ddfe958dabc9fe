// Tracing a face's outline from dot to dot in each of the four painting stages, through the
// real game's automation protocol.
#include <gtest/gtest.h>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

class StageTrace : public ::testing::TestWithParam<Face> {
protected:
    void SetUp() override { openLevel(game, GetParam().level); }

    int points() const { return GetParam().points; }
    // The looks of points 1..N.
    std::vector<int> looks() {
        std::vector<int> out;
        for (int i = 1; i <= points(); ++i) out.push_back(frameOf(game, "p" + std::to_string(i)));
        return out;
    }
    std::vector<int> ready() {
        std::vector<int> out(points(), 3);
        out[0] = 1;
        return out;
    }
    double layerWidth(const char* name) { return node(game, name)["bounds"][2]; }

    Game game;
};

TEST_P(StageTrace, StartsWithP1AsTheStartingPointAndTheOthersWaiting) {
    EXPECT_EQ(node(game, "mcCheese")["class"], "PaintingStage");
    EXPECT_EQ(frameOf(game, "mcCheese"), 1);
    EXPECT_EQ(looks(), ready());
    EXPECT_FALSE(node(game, "ball_mc")["visible"]);
    EXPECT_TRUE(node(game, "btn_home")["visible"]) << "a child can leave from the first dot on";
}

TEST_P(StageTrace, APressOnAnotherPointDoesNothing) {
    auto p2 = centreOf(node(game, "p2"));
    pointer(game, "down", p2);
    tick(game);
    dragTo(game, p2, centreOf(node(game, "p3")));
    EXPECT_EQ(looks(), ready());
    EXPECT_FALSE(node(game, "ball_mc")["visible"]);
    EXPECT_EQ(layerWidth("sp"), 0);
}

TEST_P(StageTrace, PointThreeWaitsUntilPointTwoIsReached) {
    pointer(game, "down", centreOf(node(game, "p1")));
    tick(game);
    EXPECT_TRUE(node(game, "ball_mc")["visible"]);
    pointer(game, "move", centreOf(node(game, "p3")));
    tick(game, 2);
    auto now = looks();
    EXPECT_EQ(now[1], 1) << "p2 is still the target";
    EXPECT_EQ(now[2], 3) << "p3 still waits";
    pointer(game, "move", centreOf(node(game, "p2")));
    tick(game);
    now = looks();
    EXPECT_EQ(now[1], 2);
    EXPECT_EQ(now[2], 1);
    EXPECT_GT(layerWidth("sp"), 0) << "a fixed line from p1 to p2";
}

TEST_P(StageTrace, ReleasingBeforeTheCloseErasesEverythingAndStartsOver) {
    auto at = trace(game, points(), 4, false);
    EXPECT_GT(layerWidth("sp"), 0);
    EXPECT_GT(layerWidth("sp1"), 0) << "the rubber band follows the pencil";
    pointer(game, "up", at);
    tick(game);
    EXPECT_EQ(looks(), ready());
    EXPECT_EQ(layerWidth("sp"), 0);
    EXPECT_EQ(layerWidth("sp1"), 0);
    EXPECT_FALSE(node(game, "ball_mc")["visible"]);

    // A new press on p1 starts again from point 2.
    trace(game, points(), 2, false);
    EXPECT_EQ(looks()[1], 2);
}

TEST_P(StageTrace, ClosingTheOutlineGoesToTheFirstBrushStepAtOnce) {
    auto at = trace(game, points(), points(), false);
    EXPECT_EQ(looks().back(), 2);
    EXPECT_EQ(looks().front(), 1) << "p1 is the target after the last point";
    game.ok({{"op", "events"}});
    dragTo(game, at, centreOf(node(game, "p1")));
    EXPECT_EQ(frameOf(game, "mcCheese"), 3);
    auto sounds = eventsOf(game, "sound");
    // Beside the dots' answers, the paint pot may call: the finger that closed the outline
    // goes on over the face.
    std::erase_if(sounds, [](const Json& e) {
        return e["asset"] == "DotReachedSound_C" || e["asset"] == "ClickSound2_C";
    });
    ASSERT_EQ(sounds.size(), 2u) << Json(sounds).dump()
                                 << "frame 2 and brush step 1 each start effect sound 1";
    EXPECT_EQ(sounds[0]["asset"], "EffectSound1_C");
    EXPECT_EQ(sounds[1]["asset"], "EffectSound1_C");
    EXPECT_EQ(sounds[0]["ms"], sounds[1]["ms"]);
    EXPECT_EQ(game.find("p1").size(), 0u) << "the points live on frame 1 only";
    EXPECT_EQ(layerWidth("sp"), 0);
    EXPECT_EQ(layerWidth("sp1"), 0);
    EXPECT_FALSE(node(game, "ball_mc")["visible"]);
}

TEST_P(StageTrace, LiftingTheFingerOnP1BeforeTheNextTickStillClosesTheOutline) {
    trace(game, points(), points(), false);
    ASSERT_EQ(looks().front(), 1) << "p1 is the target after the last point";
    // The finger jumps from the last point to p1 and lifts there before any tick looks.
    const auto p1 = centreOf(node(game, "p1"));
    pointer(game, "move", p1);
    pointer(game, "up", p1);
    EXPECT_EQ(frameOf(game, "mcCheese"), 3) << "the closed outline is kept";
    tick(game);
    EXPECT_EQ(frameOf(game, "mcCheese"), 3);
    EXPECT_TRUE(node(game, "pan_brust1")["visible"]);
}

INSTANTIATE_TEST_SUITE_P(EveryFace, StageTrace, ::testing::ValuesIn(kFaces), faceName);

}  // namespace
}  // namespace fp::e2e
