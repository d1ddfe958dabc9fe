// The game answers every action of the child, through the real game's automation protocol:
// a dot is reached only when the pencil is aimed at it, and a dot reached, a brush picked up
// and a step complete each play their own short sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

constexpr int kReachedLook = 2;
constexpr int kTargetLook = 1;

int soundsNamed(const std::vector<Json>& sounds, const std::string& asset) {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const Json& e) { return e["asset"] == asset; }));
}

class Feedback : public ::testing::TestWithParam<Face> {
protected:
    void SetUp() override { openLevel(game, GetParam().level); }
    int points() const { return GetParam().points; }
    std::string p(int i) const { return "p" + std::to_string(i); }

    Game game;
};

// Resting on a dot, however long, never reaches the next one: the child has to aim at it.
// Every dot reached plays the dot sound once, the closing one included.
TEST_P(Feedback, EachDotIsReachedOnlyWhenAimedAtAndAnswersWithItsSound) {
    auto at = centreOf(node(game, "p1"));
    pointer(game, "down", at);
    tick(game);
    for (int i = 2; i <= points() + 1; ++i) {
        const std::string target = p(i > points() ? 1 : i);
        tick(game, 10);
        EXPECT_EQ(frameOf(game, target), kTargetLook)
            << target << " was reached from a rest on the dot before it";
        eventsOf(game, "sound");
        auto next = centreOf(node(game, target));
        dragTo(game, at, next);
        at = next;
        if (i <= points()) {
            EXPECT_EQ(frameOf(game, target), kReachedLook) << target << " aimed at";
        }
        EXPECT_EQ(soundsNamed(eventsOf(game, "sound"), "DotReachedSound_C"), 1)
            << "reaching " << target;
    }
    pointer(game, "up", at);
    tick(game);
    EXPECT_EQ(frameOf(game, "mcCheese"), 3) << "the outline is closed";
}

// Picking up a brush plays the pick-up sound; painting the area to its end plays the
// step-complete sound once, when the brush is put down.
TEST_P(Feedback, PickingUpABrushAndCompletingAStepEachPlayTheirSound) {
    auto at = trace(game, points(), points(), true);
    pointer(game, "up", at);
    tick(game);
    ASSERT_EQ(frameOf(game, "mcCheese"), 3);
    eventsOf(game, "sound");

    clickNamed(game, "pan_brust1");
    tick(game);
    auto sounds = eventsOf(game, "sound");
    EXPECT_EQ(soundsNamed(sounds, "BrushPickUpSound_C"), 1);
    EXPECT_EQ(soundsNamed(sounds, "StepCompleteSound_C"), 0);

    const Json area = node(game, "hit1");
    bool inHand = true;
    for (int i = 0; i < 2000 && inHand; ++i) {
        rubOnce(game, area, i);
        inHand = node(game, "mcBrush_Move1")["visible"];
        EXPECT_EQ(soundsNamed(eventsOf(game, "sound"), "StepCompleteSound_C"), inHand ? 0 : 1)
            << "the step-complete sound comes with the step's end, after " << i << " rubs";
    }
    ASSERT_FALSE(inHand) << "the step never ended";
    tick(game, 5);
    EXPECT_EQ(soundsNamed(eventsOf(game, "sound"), "StepCompleteSound_C"), 0) << "played once only";
}

INSTANTIATE_TEST_SUITE_P(Faces, Feedback, ::testing::ValuesIn(kFaces), faceName);

}  // namespace
}  // namespace fp::e2e
