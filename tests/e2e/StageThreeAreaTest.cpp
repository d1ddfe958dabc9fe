// The three-area step of the 14-point stage (the butterfly's brush step 2): the hidden wing
// patterns `hit2` and `hit3` take paint too, and a finished part stops the progress at
// every contact until the brush paints somewhere not yet done.
#include <gtest/gtest.h>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

constexpr int kButterfly = 2;

class StageThreeArea : public ::testing::Test {
protected:
    void SetUp() override {
        openLevel(game, kButterfly);
        auto at = trace(game, 14, 14, true);
        pointer(game, "up", at);
        tick(game);
        // Step 1 done, the long way round: rub until frame 4 shows.
        clickNamed(game, "pan_brust1");
        tick(game);
        const Json area = node(game, "hit1");
        for (int i = 0; i < 300 && frameOf(game, "mcCheese") == 3; ++i) rubOnce(game, area, i);
        ASSERT_EQ(frameOf(game, "mcCheese"), 4);
        clickNamed(game, "pan_brust2");
        tick(game);
    }
    bool barPlaying() { return node(game, "bar")["playing"]; }

    Game game;
};

TEST_F(StageThreeArea, HiddenPartsTakePaintAndAFinishedPartHoldsTheProgress) {
    EXPECT_TRUE(node(game, "hit1")["visible"]);
    EXPECT_FALSE(node(game, "hit2")["visible"]) << "the pick-up shows hit1 only";
    EXPECT_FALSE(node(game, "hit3")["visible"]);
    EXPECT_FALSE(node(game, "mcsp2")["visible"]);

    const Json left = node(game, "hit2");
    for (int i = 0; i < 99; ++i) rubOnce(game, left, i);
    EXPECT_EQ(frameOf(game, "hit2"), 100) << "a hidden area still reacts to the brush";
    EXPECT_TRUE(node(game, "mcsp2")["visible"]);
    const int bar = frameOf(game, "bar");
    EXPECT_EQ(bar, 100);
    EXPECT_EQ(frameOf(game, "mcCheese"), 4);

    rubOnce(game, left, 0);
    EXPECT_EQ(frameOf(game, "bar"), bar) << "every contact with the finished part holds it";
    EXPECT_EQ(frameOf(game, "hit2"), 100);
    EXPECT_EQ(frameOf(game, "hit1"), 101) << "the whole pattern still takes paint there";

    // Between the wings only hit1 is under the brush: the progress moves again.
    const Json l = left["bounds"];
    const Json r = node(game, "hit3")["bounds"];
    const double gapLeft = l[0].get<double>() + l[2].get<double>();
    const double gapRight = r[0].get<double>();
    ASSERT_LT(gapLeft + 12, gapRight) << "the wings' boxes leave a gap";
    const Json mid = node(game, "hit1")["bounds"];
    pointer(game, "move",
            {(gapLeft + gapRight) / 2, mid[1].get<double>() + mid[3].get<double>() / 2});
    EXPECT_TRUE(barPlaying()) << "started by the stroke";
    tick(game);
    EXPECT_EQ(frameOf(game, "bar"), bar + 1);
}

}  // namespace
}  // namespace fp::e2e
