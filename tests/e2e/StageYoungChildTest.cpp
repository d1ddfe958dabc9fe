// The painting stage as a young child plays it, on the desktop and on every emulated device,
// through the real binary's automation: a finger held still paints nothing, the start dot
// answers its press, the waiting paint pot breathes and calls when the face is rubbed first,
// and the hint of the area to paint shows the paint's own colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

// Every profile: the desktop (no --device) and the five emulated devices.
constexpr int kTicksPerSecond = 30;

// From the title to brush step 1 of `level`, the outline traced and the finger lifted.
void toFirstBrushStep(Game& game, int level, int points) {
    openLevel(game, level);
    auto at = trace(game, points, points, true);
    pointer(game, "up", at);
    tick(game);
    if (frameOf(game, "mcCheese") != 3) throw std::runtime_error("the outline did not close");
    game.ok({{"op", "events"}});
}

class StageYoungChild : public ::testing::TestWithParam<const char*> {};

TEST_P(StageYoungChild, AFingerHeldStillOnTheAreaPaintsNothingAndARubStillPaints) {
    Game game(profileArgs(GetParam()));
    toFirstBrushStep(game, 1, 15);
    clickNamed(game, "pan_brust1");
    tick(game);
    const auto rest = centreOf(node(game, "hit1"));
    pointer(game, "down", rest);
    tick(game);
    const int startFrame = frameOf(game, "hit1");
    // Six seconds of a resting finger: sub-pixel drift and 1-2 unit back-and-forth.
    const double jitter[][2] = {{0.3, 0}, {1, 0},  {-1, 0},     {2, 1},     {-2, -1},
                                {0, 2},   {0, -2}, {1.5, -1.5}, {-0.4, 0.2}};
    for (int i = 0; i < 6 * kTicksPerSecond; ++i) {
        const auto& d = jitter[i % std::size(jitter)];
        pointer(game, "move", {rest.first + d[0], rest.second + d[1]});
        tick(game);
    }
    EXPECT_LE(frameOf(game, "hit1"), startFrame + 1) << "a resting finger paints nothing";
    EXPECT_LE(frameOf(game, "bar"), 2);
    EXPECT_EQ(frameOf(game, "mcCheese"), 3);

    const Json area = node(game, "hit1");
    for (int i = 0; i < 10; ++i) rubOnce(game, area);
    EXPECT_GE(frameOf(game, "hit1"), startFrame + 10) << "a rub paints at once";
}

TEST_P(StageYoungChild, ThePressOnTheStartDotAnswersWithASound) {
    Game game(profileArgs(GetParam()));
    openLevel(game, 2);
    game.ok({{"op", "events"}});
    pointer(game, "down", centreOf(node(game, "p1")));
    const auto sounds = soundsOf(game);
    EXPECT_TRUE(contains(sounds, "DotReachedSound_C")) << "as the pencil appears";
    EXPECT_TRUE(node(game, "ball_mc")["visible"]);
}

TEST_P(StageYoungChild, TheWaitingPotBreathesAndARubBeforeItsTapMakesItCall) {
    Game game(profileArgs(GetParam()));
    toFirstBrushStep(game, 3, 13);
    // Breathing: the pot's size changes while it waits.
    std::set<double> widths;
    for (int i = 0; i < 12; ++i) {
        widths.insert(std::round(node(game, "pan_brust1")["bounds"][2].get<double>()));
        game.ok({{"op", "wait"}, {"ms", 100}});
    }
    EXPECT_GE(widths.size(), 3u) << "the pot breathes";

    // Moving over the face without a press (a mouse hovering) calls nothing.
    const Json area = node(game, "hit1");
    const double restY = node(game, "pan_brust1")["y"];
    for (int i = 0; i < 10; ++i) rubOnce(game, area);
    EXPECT_FALSE(contains(soundsOf(game), "ClickSound2_C"));

    // A rub before the tap: the pot hops with a call, and paints nothing.
    pointer(game, "down", centreOf(area));
    tick(game);
    double highest = restY;
    for (int i = 0; i < 10; ++i) {
        rubOnce(game, area);
        highest = std::min(highest, node(game, "pan_brust1")["y"].get<double>());
    }
    EXPECT_TRUE(contains(soundsOf(game), "ClickSound2_C")) << "the pot calls";
    EXPECT_LT(highest, restY - 10) << "and hops";
    game.ok({{"op", "wait"}, {"ms", 800}});
    EXPECT_NEAR(node(game, "pan_brust1")["y"].get<double>(), restY, 0.5) << "then stands again";
    pointer(game, "up", centreOf(area));
    EXPECT_EQ(frameOf(game, "hit1"), 1);

    // Once tapped the pot is gone, and rubbing paints instead of calling.
    clickNamed(game, "pan_brust1");
    tick(game);
    game.ok({{"op", "events"}});
    pointer(game, "down", centreOf(area));
    for (int i = 0; i < 10; ++i) rubOnce(game, area);
    EXPECT_FALSE(contains(soundsOf(game), "ClickSound2_C"));
    EXPECT_GT(frameOf(game, "hit1"), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, StageYoungChild, ::testing::ValuesIn(kProfiles),
                         profileName);

// The hint of each step's area, over whatever lies beneath it, shows the paint's own colour
// (white for the dark paint): a see-through ghost of the paint would mix with the sky.
TEST(StageHint, EveryStepsHintShowsThePaintsOwnColourOnEveryFace) {
    struct FaceColours {
        Face face;
        std::array<std::uint32_t, 5> bands;  // 0xRRGGBB, steps 1 to 5
    };
    constexpr std::uint32_t orange = 0xFF8C42, white = 0xFFFFFF, pink = 0xFF5A7E, sun = 0xFFD23F,
                            purple = 0x9B5DE5, deepBlue = 0x3A86FF;
    const FaceColours faces[] = {
        {{1, 15}, {orange, white, white, pink, sun}},
        {{2, 14}, {purple, pink, sun, deepBlue, white}},
        {{3, 13}, {pink, white, white, purple, sun}},
        {{4, 12}, {deepBlue, sun, white, orange, white}},
    };
    for (const auto& f : faces) {
        Game game;
        toFirstBrushStep(game, f.face.level, f.face.points);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE("level " + std::to_string(f.face.level) + " step " + std::to_string(k));
            ASSERT_EQ(frameOf(game, "mcCheese"), k + 2);
            const std::string shot = game.tempPath("hint.png");
            game.ok({{"op", "screenshot"}, {"path", shot}});
            const PngPixels png = readPng(shot);
            ASSERT_TRUE(png.ok);
            const Json b = node(game, "hit1")["bounds"];
            int band = 0;
            for (int y = int(b[1].get<double>()); y < int(b[1].get<double>() + b[3].get<double>());
                 ++y) {
                for (int x = int(b[0].get<double>());
                     x < int(b[0].get<double>() + b[2].get<double>()); ++x) {
                    const std::uint32_t p = png.at(x, y);
                    bool near = true;
                    for (int shift : {16, 8, 0}) {
                        const int got = int((p >> shift) & 0xFF);
                        const int want = int((f.bands[size_t(k - 1)] >> shift) & 0xFF);
                        near = near && std::abs(got - want) <= 10;
                    }
                    band += near;
                }
            }
            EXPECT_GE(band, 400) << "pixels of the band's colour in the area's bounds";
            // Paint the step to go on.
            paintStep(game, k);
        }
    }
}

}  // namespace
}  // namespace fp::e2e
