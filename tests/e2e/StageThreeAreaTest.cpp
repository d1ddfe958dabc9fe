// The three-area step of the 14-point stage (the butterfly's brush step 2): the hidden wing
// patterns `hit2` and `hit3` take paint too, and a finished part stops the progress at
// every contact until the brush paints somewhere not yet done.
#include <gtest/gtest.h>

#include <array>
#include <string>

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
        for (int i = 0; i < 300 && frameOf(game, "mcCheese") == 3; ++i) rubOnce(game, area);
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
    for (int i = 0; i < 99; ++i) rubOnce(game, left);
    EXPECT_EQ(frameOf(game, "hit2"), 100) << "a hidden area still reacts to the brush";
    EXPECT_TRUE(node(game, "mcsp2")["visible"]);
    const int bar = frameOf(game, "bar");
    EXPECT_EQ(bar, 100);
    EXPECT_EQ(frameOf(game, "mcCheese"), 4);

    rubOnce(game, left);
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

// The left wing, the middle and the right wing, rubbed one after another in every order.
enum Region { Left, Middle, Right };
using Order = std::array<Region, 3>;

class StageThreeAreaOrder : public StageThreeArea, public ::testing::WithParamInterface<Order> {
protected:
    std::pair<double, double> spot(Region r) {
        const Json left = node(game, "hit2")["bounds"];
        const Json right = node(game, "hit3")["bounds"];
        const Json all = node(game, "hit1")["bounds"];
        const double y = all[1].get<double>() + all[3].get<double>() / 2;
        const double leftEdge = left[0].get<double>() + left[2].get<double>();
        switch (r) {
            case Left:
                return {left[0].get<double>() + left[2].get<double>() / 2, y};
            case Right:
                return {right[0].get<double>() + right[2].get<double>() / 2, y};
            case Middle:
                break;
        }
        return {(leftEdge + right[0].get<double>()) / 2, y};
    }
    bool allDone() {
        return frameOf(game, "hit1") == 150 && frameOf(game, "hit2") == 100 &&
               frameOf(game, "hit3") == 100;
    }
};

TEST_P(StageThreeAreaOrder, TheStepEndsOnceAllThreeAreasArePainted) {
    bool open = true;
    for (Region r : GetParam()) {
        const auto at = spot(r);
        for (int i = 0; i < 160 && open; ++i) {
            pointer(game, "move", {at.first + (i % 2 ? 4 : -4), at.second});
            tick(game);
            open = node(game, "mcBrush_Move2")["visible"];
            ASSERT_EQ(open, !allDone()) << "the step ends exactly when the last area is done";
        }
    }
    ASSERT_FALSE(open) << "every order finishes the step";
    EXPECT_EQ(frameOf(game, "bar"), 145);
    for (const char* sparkle : {"mcsp1", "mcsp2", "mcsp3"}) {
        EXPECT_TRUE(node(game, sparkle)["visible"]) << sparkle;
    }
    game.ok({{"op", "wait"}, {"ms", 1100}});
    EXPECT_EQ(frameOf(game, "mcCheese"), 5);
}

std::string orderName(const ::testing::TestParamInfo<Order>& info) {
    std::string name;
    for (Region r : info.param) name += r == Left ? "Left" : r == Middle ? "Middle" : "Right";
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, StageThreeAreaOrder,
                         ::testing::Values(Order{Left, Middle, Right}, Order{Left, Right, Middle},
                                           Order{Middle, Left, Right}, Order{Middle, Right, Left},
                                           Order{Right, Left, Middle}, Order{Right, Middle, Left}),
                         orderName);

}  // namespace
}  // namespace fp::e2e
