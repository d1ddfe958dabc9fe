// A young child's round in a real window with a real mouse, on every profile: a finger held
// still paints nothing, every part of the FREE ribbon opens its face, the start dot and a tap
// beside the grown-ups' gate answer with a sound, the waiting pot calls when the face is
// rubbed first, and a double tap on the camera saves one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RealWindow.hpp"

namespace fp::e2e {
namespace {

// From the title to level `level`'s screen with real clicks.
void openLevel(RealWindow& w, int level) {
    w.click(w.centre("playBtn"));
    w.game().ok({{"op", "wait"}, {"ms", 300}});
    w.click(w.centre("Panle_mc" + std::to_string(level)));
    waitOutModal(w.game());
}

// Traces the outline through automation (the tracing is not what these tests are about,
// and it keeps the real mouse's part short) and lifts the finger.
void traceOutline(RealWindow& w, int points) {
    auto at = trace(w.game(), points, points, true);
    pointer(w.game(), "up", at);
    w.tick();
}

class RealPointer : public ::testing::TestWithParam<const char*> {};

TEST_P(RealPointer, AFingerHeldStillPaintsNothingAndARubPaints) {
    RealWindow w(GetParam());
    openLevel(w, 1);
    traceOutline(w, 15);
    ASSERT_EQ(frameOf(w.game(), "mcCheese"), 3);
    w.click(w.centre("pan_brust1"));
    ASSERT_TRUE(node(w.game(), "mcBrush_Move1")["visible"]);
    const auto rest = w.centre("hit1");
    w.move(rest);
    w.down();
    const int start = frameOf(w.game(), "hit1");
    const int jitter[][2] = {{1, 0}, {-1, 0}, {2, 1}, {-2, -1}, {0, 2}, {0, -2}, {1, -1}};
    for (int i = 0; i < 45; ++i) w.nudge(rest, jitter[i % 7][0], jitter[i % 7][1]);
    EXPECT_LE(frameOf(w.game(), "hit1"), start + 1) << "a resting finger paints nothing";
    EXPECT_LE(frameOf(w.game(), "bar"), 2);

    const Json b = node(w.game(), "hit1")["bounds"];
    for (int i = 0; i < 12; ++i)
        w.move({b[0].get<double>() + b[2].get<double>() * (i % 2 ? 0.4 : 0.6), rest.second});
    w.up();
    EXPECT_GE(frameOf(w.game(), "hit1"), start + 8) << "a rub paints";
}

TEST_P(RealPointer, EveryPartOfTheFreeRibbonOpensItsFace) {
    for (double fx : {0.04, 0.25, 0.96}) {
        SCOPED_TRACE(fx);
        RealWindow w(GetParam());
        w.click(w.centre("playBtn"));
        w.game().ok({{"op", "wait"}, {"ms", 300}});
        Json ribbon;
        for (const auto& n : w.game().find("getfree_mc"))
            if (n["path"].get<std::string>().find("Panle_mc3") != std::string::npos) ribbon = n;
        ASSERT_FALSE(ribbon.is_null());
        const Json& b = ribbon["bounds"];
        w.game().ok({{"op", "events"}});
        w.click({b[0].get<double>() + b[2].get<double>() * fx,
                 b[1].get<double>() + b[3].get<double>() / 2});
        const Json events = w.game().ok({{"op", "events"}})["events"];
        EXPECT_EQ(screensIn(events), std::vector<std::string>{"Player_Mask_3"});
    }
}

TEST_P(RealPointer, TheStartDotAndTheWaitingPotAnswerTheChild) {
    RealWindow w(GetParam());
    openLevel(w, 3);
    w.game().ok({{"op", "events"}});
    w.move(w.centre("p1"));
    w.down();
    EXPECT_TRUE(contains(soundsOf(w.game()), "DotReachedSound_C")) << "the start dot answers";
    w.up();
    traceOutline(w, 13);
    ASSERT_EQ(frameOf(w.game(), "mcCheese"), 3);

    // A rub over the face before the pot is tapped: the pot calls.
    w.game().ok({{"op", "events"}});
    const Json b = node(w.game(), "hit1")["bounds"];
    const double y = b[1].get<double>() + b[3].get<double>() / 2;
    w.move({b[0].get<double>() + b[2].get<double>() * 0.4, y});
    w.down();
    for (int i = 0; i < 8; ++i)
        w.move({b[0].get<double>() + b[2].get<double>() * (i % 2 ? 0.4 : 0.6), y});
    w.up();
    EXPECT_TRUE(contains(soundsOf(w.game()), "ClickSound2_C")) << "the pot calls";
    EXPECT_EQ(frameOf(w.game(), "hit1"), 1) << "and nothing is painted yet";
}

TEST_P(RealPointer, ATapBesideTheGateClosesItWithASoundAndADoubleTapSavesOnce) {
    const std::string controls = FP_FIXTURES_DIR "/shell-controls";
    RealWindow w(GetParam(), {"--assets", controls});
    w.click(w.centre("rate_btn"));
    w.game().ok({{"op", "wait"}, {"ms", 700}});
    ASSERT_EQ(w.game().find("parentalGate").size(), 1u);
    w.game().ok({{"op", "events"}});
    w.click({10, 760});
    EXPECT_EQ(soundsOf(w.game()), std::vector<std::string>{"DefaultClickSound_C"});
    w.game().ok({{"op", "wait"}, {"ms", 700}});
    EXPECT_TRUE(w.game().find("parentalGate").empty());
    EXPECT_TRUE(eventsOf(w.game(), "url").empty());

    const auto camera = w.centre("save_btn");
    w.click(camera);
    w.game().ok({{"op", "wait"}, {"ms", 150}});
    w.click(camera);
    w.game().ok({{"op", "quit"}});
    size_t pictures = 0;
    std::error_code error;
    for (const auto& f : std::filesystem::directory_iterator(w.game().picturesDir(), error))
        pictures += f.path().extension() == ".png";
    EXPECT_EQ(pictures, 1u) << "a double tap on the camera saves one picture";
}

INSTANTIATE_TEST_SUITE_P(EveryProfile, RealPointer, ::testing::ValuesIn(kProfiles), profileName);

}  // namespace
}  // namespace fp::e2e
