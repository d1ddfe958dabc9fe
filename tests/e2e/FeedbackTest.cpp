// The game answers every action of the child, through the real game's automation protocol:
// a dot is reached only when the pencil is aimed at it, and a dot reached, a brush picked up
// and a step complete each play their own short sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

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
        rubOnce(game, area);
        inHand = node(game, "mcBrush_Move1")["visible"];
        EXPECT_EQ(soundsNamed(eventsOf(game, "sound"), "StepCompleteSound_C"), inHand ? 0 : 1)
            << "the step-complete sound comes with the step's end, after " << i << " rubs";
    }
    ASSERT_FALSE(inHand) << "the step never ended";
    EXPECT_TRUE(game.ok({{"op", "tree"}})["pointerArrow"].get<bool>()) << "the brush put down";
    tick(game, 5);
    EXPECT_EQ(soundsNamed(eventsOf(game, "sound"), "StepCompleteSound_C"), 0) << "played once only";
}

// The glow of the dot to reach next pulses gently, inside the dot's target box, and moves
// on with the target.
TEST_P(Feedback, TheNextDotsGlowPulsesInsideItsTargetBox) {
    auto glowOf = [&](const std::string& dot) {
        for (const auto& n : game.find("glow_mc")) {
            const std::string path = n["path"];
            if (path.ends_with("/" + dot + "/glow_mc")) return n;
        }
        return Json();
    };
    double smallest = 1e9, largest = 0;
    for (int i = 0; i < 14; ++i) {
        const Json glow = glowOf("p1");
        ASSERT_TRUE(glow.is_object()) << "p1 glows before the trace";
        const double w = glow["bounds"][2];
        smallest = std::min(smallest, w);
        largest = std::max(largest, w);
        EXPECT_NEAR(node(game, "p1")["bounds"][2].get<double>(), 88, 0.5)
            << "the target box stays whole while the glow pulses";
        game.ok({{"op", "wait"}, {"ms", 100}});
    }
    EXPECT_LE(largest, 88.5);
    EXPECT_GT(largest, 84) << "the glow swells to the dot's full box";
    EXPECT_LT(smallest, 70) << "and shrinks again";

    auto at = centreOf(node(game, "p1"));
    pointer(game, "down", at);
    tick(game);
    EXPECT_FALSE(glowOf("p1").is_object()) << "a reached dot stops glowing";
    EXPECT_TRUE(glowOf("p2").is_object()) << "the next target glows";
}

// While the pencil or a brush is in hand it is the cursor: the system's arrow hides, and
// comes back when it is put down or the level goes.
TEST_P(Feedback, TheSystemArrowHidesWhileThePencilOrABrushIsInHand) {
    auto arrow = [&] { return game.ok({{"op", "tree"}})["pointerArrow"].get<bool>(); };
    EXPECT_TRUE(arrow()) << "on the first dot, before the trace";
    auto at = trace(game, points(), 3, false);
    EXPECT_FALSE(arrow()) << "tracing with the pencil";
    pointer(game, "up", at);
    tick(game);
    EXPECT_TRUE(arrow()) << "the pencil put down by a release";
    at = trace(game, points(), points(), true);
    pointer(game, "up", at);
    tick(game);
    EXPECT_TRUE(arrow()) << "the outline closed";

    clickNamed(game, "pan_brust1");
    tick(game);
    EXPECT_FALSE(arrow()) << "a brush in hand";
    clickNamed(game, "btn_home");
    tick(game);
    EXPECT_NE(game.ok({{"op", "tree"}})["screen"],
              "Player_Mask_" + std::to_string(GetParam().level));
    EXPECT_TRUE(arrow()) << "the level left with the brush in hand";
}

INSTANTIATE_TEST_SUITE_P(Faces, Feedback, ::testing::ValuesIn(kFaces), faceName);

// The title's play button shrinks visibly while it is held and grows back on release, and
// its pulse goes on all the while.
TEST(TitlePlayButton, ShrinksWhileHeldAndGrowsBackWhileItsPulseGoesOn) {
    Game game;
    game.ok({{"op", "wait"}, {"ms", 300}});
    // Widths over a little more than one 2.7 s pulse.
    auto widths = [&] {
        std::pair<double, double> range{1e9, 0};
        for (int i = 0; i < 30; ++i) {
            const double w = node(game, "playBtn")["bounds"][2];
            range = {std::min(range.first, w), std::max(range.second, w)};
            game.ok({{"op", "wait"}, {"ms", 100}});
        }
        return range;
    };
    const auto free = widths();
    ASSERT_GT(free.second, free.first * 1.05) << "the button pulses";

    const auto centre = centreOf(node(game, "playBtn"));
    pointer(game, "down", centre);
    game.ok({{"op", "wait"}, {"ms", 300}});
    const auto held = widths();
    EXPECT_LE(held.second, free.first * 0.9) << "held, it stays at most 0.9 of its width";
    EXPECT_GT(held.second, held.first * 1.05) << "held, it still pulses";

    // Slide off and lift there: no click, the title stays and the button grows back.
    pointer(game, "move", {100, 700});
    pointer(game, "up", {100, 700});
    game.ok({{"op", "wait"}, {"ms", 400}});
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen");
    const auto released = widths();
    EXPECT_NEAR(released.first, free.first, free.first * 0.01) << "back on its own pulse";
    EXPECT_NEAR(released.second, free.second, free.first * 0.01);
}

// Traces the outline and paints the five areas of `level`, up to its finish frame.
void paintToFinish(Game& game, const Face& face) {
    openLevel(game, face.level);
    auto at = trace(game, face.points, face.points, true);
    pointer(game, "up", at);
    tick(game);
    for (int guard = 0; guard < 5 && frameOf(game, "mcCheese") < 10; ++guard) {
        const int frame = frameOf(game, "mcCheese");
        clickNamed(game, "pan_brust" + std::to_string(frame - 2));
        tick(game);
        std::vector<Json> areas = {node(game, "hit1")};
        for (const char* more : {"hit2", "hit3"}) {
            if (game.find(more).size() == 1) areas.push_back(node(game, more));
        }
        for (int i = 0; i < 900 && frameOf(game, "mcCheese") == frame; ++i)
            rubOnce(game, areas[(i / 8) % areas.size()]);
        game.ok({{"op", "wait"}, {"ms", 1100}});
    }
}

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(const PngPixels& png, double x, double y) {
    const std::uint32_t p =
        png.at(static_cast<int>(x * png.width / 1024), static_cast<int>(y * png.height / 768));
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
            static_cast<int>(p & 0xFF)};
}

class FinishedFace : public ::testing::Test {
protected:
    void SetUp() override {
        paintToFinish(game, kFaces[0]);
        ASSERT_EQ(frameOf(game, "mcCheese"), 10);
    }
    Game game;
};

// The finished face is not frozen: its stars twinkle, each at its own pace.
TEST_F(FinishedFace, ItsStarsTwinkle) {
    std::vector<double> low(8, 1), high(8, 0), first;
    for (int t = 0; t < 12; ++t) {
        for (int i = 0; i < 8; ++i) {
            const double alpha = node(game, "star" + std::to_string(i + 1))["alpha"];
            low[i] = std::min(low[i], alpha);
            high[i] = std::max(high[i], alpha);
            if (t == 0) first.push_back(alpha);
        }
        game.ok({{"op", "wait"}, {"ms", 200}});
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(high[i] - low[i], 0.2) << "star" << i + 1 << " twinkles within 2.4 s";
    EXPECT_NE(first[0], first[1]) << "stars keep paces of their own";
}

// A save is answered by a white flash over the screen that fades within half a second; the
// saved picture shows the face as it was, without the flash.
TEST_F(FinishedFace, ASaveFlashesTheScreenWhiteButNeverThePicture) {
    const auto before = game.tempPath("before.png");
    const auto during = game.tempPath("during.png");
    const auto after = game.tempPath("after.png");
    game.ok({{"op", "screenshot"}, {"path", before}});
    clickNamed(game, "save_btn");
    tick(game);
    game.ok({{"op", "screenshot"}, {"path", during}});
    game.ok({{"op", "wait"}, {"ms", 500}});
    EXPECT_TRUE(game.find("flash_mc").empty()) << "the flash is over";
    game.ok({{"op", "screenshot"}, {"path", after}});
    game.ok({{"op", "quit"}});

    std::vector<std::filesystem::path> files;
    for (const auto& f : std::filesystem::directory_iterator(game.picturesDir()))
        files.push_back(f.path());
    ASSERT_EQ(files.size(), 1u);
    const auto saved = readPng(files[0].string());
    const auto shownBefore = readPng(before), shownDuring = readPng(during),
               shownAfter = readPng(after);
    ASSERT_TRUE(saved.ok && shownBefore.ok && shownDuring.ok && shownAfter.ok);
    // On the face's cheek and on the sky: no control lies there.
    for (auto [x, y] : {std::pair{512.0, 420.0}, std::pair{60.0, 560.0}}) {
        const Rgb flash = rgbAt(shownDuring, x, y), was = rgbAt(shownBefore, x, y);
        const Rgb inPicture = rgbAt(saved, x, y), now = rgbAt(shownAfter, x, y);
        EXPECT_GT(flash.r + flash.g + flash.b, was.r + was.g + was.b + 60)
            << "the screen flashes white at " << x << "," << y;
        EXPECT_EQ(std::tie(inPicture.r, inPicture.g, inPicture.b), std::tie(was.r, was.g, was.b))
            << "the picture shows the face as it was at " << x << "," << y;
        EXPECT_EQ(std::tie(now.r, now.g, now.b), std::tie(was.r, was.g, was.b))
            << "the screen is back as it was at " << x << "," << y;
    }
}

}  // namespace
}  // namespace fp::e2e
