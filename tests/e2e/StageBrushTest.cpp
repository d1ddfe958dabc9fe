// The five brush steps and the finish of each of the four painting stages, played through
// the real game's automation protocol: rub each area until its progress is complete, then
// the next step follows 1000 ms later, and the restart leads back to the title.
#include <gtest/gtest.h>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

constexpr int kTicksPerSecond = 30;

// What the progress clip shows the moment a step ends: sent on to frame 300, or standing on
// the target (stopped or left alone, which look the same since it moves one frame per start).
enum class Bar { At300, OnTarget };

struct StepEnd {
    int target;
    Bar bar;
    int barAfterWait;  // bar's frame on the next frame; 0: the next frame has no bar
};

// Per face (15, 14, 13, 12 points), the five steps.
const StepEnd kSteps[4][5] = {
    {{.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 0}},
    {{.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 145, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 0}},
    {{.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 0}},
    {{.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::At300, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 1},
     {.target = 150, .bar = Bar::OnTarget, .barAfterWait = 0}},
};

class StageBrush : public ::testing::TestWithParam<Face> {
protected:
    void SetUp() override {
        openLevel(game, GetParam().level);
        auto at = trace(game, GetParam().points, GetParam().points, true);
        pointer(game, "up", at);
        tick(game);
        ASSERT_EQ(frameOf(game, "mcCheese"), 3);
    }

    const StepEnd& stepEnd(int step) const { return kSteps[GetParam().level - 1][step - 1]; }
    std::string numbered(const char* stem, int k) { return stem + std::to_string(k); }

    // Picks up brush k and rubs its area until one more stroke ends the step: hit1 until `bar`
    // stands one frame before the target; in the three-area step both wings first, the right
    // one last.
    void paintToJustBefore(int k) {
        clickNamed(game, numbered("pan_brust", k));
        tick(game);
        const bool threeAreas = GetParam().points == 14 && k == 2;
        if (threeAreas) {
            const Json left = node(game, "hit2");
            for (int i = 0; i < 200 && frameOf(game, "hit2") < 100; ++i) rubOnce(game, left);
            lastArea = node(game, "hit3");
            for (int i = 0; i < 200 && frameOf(game, "hit3") < 99; ++i) {
                rubOnce(game, lastArea);
                ASSERT_TRUE(node(game, numbered("mcBrush_Move", k))["visible"]);
            }
            ASSERT_EQ(frameOf(game, "hit1"), 150);
            ASSERT_EQ(frameOf(game, "hit3"), 99);
            ASSERT_EQ(frameOf(game, "bar"), stepEnd(k).target) << "waiting for the last area";
            return;
        }
        lastArea = node(game, "hit1");
        const int target = stepEnd(k).target;
        for (int i = 0; i < 400 && frameOf(game, "bar") < target - 1; ++i) {
            rubOnce(game, lastArea);
            ASSERT_TRUE(node(game, numbered("mcBrush_Move", k))["visible"]);
            // A child rests now and then; no frame of the area may run on meanwhile.
            if (frameOf(game, "bar") % 50 == 0) tick(game, 5);
        }
        ASSERT_EQ(frameOf(game, "bar"), target - 1);
    }

    // Ends step k at its target, checks `bar` and the 1000 ms wait, and arrives at the next
    // frame.
    void finishStep(int k) {
        const int frame = k + 2;
        const StepEnd& end = stepEnd(k);
        rubOnce(game, lastArea);
        Json bar = node(game, "bar");
        EXPECT_FALSE(node(game, numbered("mcBrush_Move", k))["visible"]) << "hidden at once";
        EXPECT_TRUE(node(game, "mcsp1")["visible"]) << "every finished step sparkles";
        if (GetParam().points == 14 && k == 2) {
            EXPECT_TRUE(node(game, "mcsp2")["visible"]) << "and each wing of the three-area step";
            EXPECT_TRUE(node(game, "mcsp3")["visible"]);
        }
        switch (end.bar) {
            case Bar::At300:
                EXPECT_EQ(bar["frame"], 300);
                EXPECT_FALSE(bar["playing"]);
                break;
            case Bar::OnTarget:
                EXPECT_EQ(bar["frame"], end.target);
                EXPECT_FALSE(bar["playing"]);
                break;
        }
        tick(game, kTicksPerSecond - 1);
        EXPECT_EQ(frameOf(game, "mcCheese"), frame) << "still waiting";
        if (k == 5) {
            EXPECT_EQ(frameOf(game, "bar"), 150) << "step 5 leaves bar on 150";
        }
        game.ok({{"op", "events"}});
        // The 1000 ms are due within the next tick or two, whichever first reaches them.
        game.ok({{"op", "wait"}, {"ms", 1000.0 / kTicksPerSecond + 10}});
        EXPECT_EQ(frameOf(game, "mcCheese"), k == 5 ? 10 : frame + 1);
        if (end.barAfterWait) {
            EXPECT_EQ(frameOf(game, "bar"), end.barAfterWait);
        }
        auto sounds = eventsOf(game, "sound");
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0]["asset"], "EffectSound1_C");
    }

    void paintStep(int k) {
        SCOPED_TRACE("step " + std::to_string(k));
        paintToJustBefore(k);
        finishStep(k);
    }

    Game game;
    Json lastArea;  // where the stroke that ends the step goes
};

TEST_P(StageBrush, OnlyStrokesOverTheAreaPaintRestingAndWanderingOffEndNothing) {
    const Json area = node(game, "hit1");
    EXPECT_FALSE(area["visible"]);
    for (int i = 0; i < 4; ++i) rubOnce(game, area);
    EXPECT_EQ(frameOf(game, "hit1"), 1) << "no brush yet";
    EXPECT_EQ(frameOf(game, "bar"), 1);

    clickNamed(game, "pan_brust1");
    tick(game);
    EXPECT_TRUE(node(game, "hit1")["visible"]);
    EXPECT_FALSE(node(game, "pan_brust1")["visible"]);
    for (int i = 0; i < 6; ++i) rubOnce(game, area);
    EXPECT_EQ(frameOf(game, "hit1"), 7) << "one frame per stroke";
    EXPECT_EQ(frameOf(game, "bar"), 7) << "the progress follows the brush";

    // The brush rests on the area, then wanders off the face, for longer than a step takes.
    tick(game, 10 * kTicksPerSecond);
    pointer(game, "move", {20, 740});
    tick(game, 10 * kTicksPerSecond);
    EXPECT_EQ(frameOf(game, "hit1"), 7);
    EXPECT_EQ(frameOf(game, "bar"), 7);
    EXPECT_FALSE(node(game, "bar")["playing"]);
    EXPECT_EQ(frameOf(game, "mcCheese"), 3) << "the step is still open";
    EXPECT_TRUE(node(game, "mcBrush_Move1")["visible"]);

    rubOnce(game, area);
    EXPECT_EQ(frameOf(game, "bar"), 8) << "back on the area, painting goes on";
}

TEST_P(StageBrush, PaintAppearsWhereTheBrushRubsAndNowhereElseUntilTheStepEnds) {
    clickNamed(game, "pan_brust1");
    tick(game);
    const Json b = node(game, "hit1")["bounds"];
    const double left = b[0], top = b[1], width = b[2], height = b[3];
    const std::pair<double, double> offTheFace{20, 740};
    auto screenshot = [&](const char* name) {
        pointer(game, "move", offTheFace);  // the brush waits in the same corner for both
        tick(game);
        const std::string path = game.tempPath(name);
        game.ok({{"op", "screenshot"}, {"path", path}});
        return readPng(path);
    };
    // Changed pixels within the stage rectangle (x0, y0)-(x1, y1); the screen is the stage.
    auto changed = [](const PngPixels& a, const PngPixels& z, double x0, double y0, double x1,
                      double y1) {
        int n = 0;
        for (int y = std::max(0, int(y0)); y < std::min(a.height, int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(a.width, int(x1)); ++x)
                n += a.at(x, y) != z.at(x, y);
        return n;
    };

    const PngPixels before = screenshot("before.png");
    // Rubs the left part of the area, back and forth along its middle.
    const double y = top + height / 2, from = left + width * 0.15, to = left + width * 0.35;
    for (int i = 0; i < 24; ++i) {
        const double t = (i % 6) / 5.0;
        pointer(game, "move", {(i / 6) % 2 ? to - (to - from) * t : from + (to - from) * t, y});
        tick(game);
    }
    const PngPixels rubbed = screenshot("rubbed.png");
    ASSERT_TRUE(before.ok && rubbed.ok);
    ASSERT_EQ(rubbed.width, 1024);
    const double reach = 30;  // about the brush's half width, and its soft edge
    EXPECT_GT(changed(before, rubbed, from - reach, y - reach, to + reach, y + reach), 1000)
        << "paint under the brush";
    EXPECT_EQ(changed(before, rubbed, to + reach, top, left + width, top + height), 0)
        << "nothing painted where the brush never went";
    EXPECT_EQ(changed(before, rubbed, left, top, left + width, y - reach), 0);
    EXPECT_EQ(changed(before, rubbed, left, y + reach, left + width, top + height), 0);

    // Finished, the rest of the area fills in within 0.4 s.
    for (int i = 0; i < 400 && node(game, "mcBrush_Move1")["visible"]; ++i) {
        rubOnce(game, node(game, "hit1"));
    }
    game.ok({{"op", "wait"}, {"ms", 400}});
    const PngPixels done = screenshot("done.png");
    EXPECT_GT(changed(rubbed, done, to + reach, top, left + width, top + height), 1000)
        << "the unrubbed part is painted at the end";
}

TEST_P(StageBrush, EveryStepEndsOnItsTargetAndTheFinishLeadsToTheTitle) {
    for (int k = 1; k <= 5; ++k) paintStep(k);
    EXPECT_EQ(frameOf(game, "mcCheese"), 10);
    EXPECT_FALSE(node(game, "btn_home")["visible"]);
    EXPECT_EQ(game.find("save_btn").size(), 1u);
    EXPECT_EQ(game.find("rate_btn").size(), 1u);

    clickNamed(game, "restartWing");
    tick(game);
    auto events = game.ok({{"op", "events"}})["events"];
    EXPECT_EQ(screensIn(events), std::vector<std::string>{"SplashScreen"});
    EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_SCENE_CHANGE_AD").size(), 1u);
    std::vector<std::string> logs;
    for (const auto& e : events)
        if (e["kind"] == "log") logs.push_back(e["text"]);
    if (GetParam().points >= 14) {
        EXPECT_EQ(logs, std::vector<std::string>{"level1 showAd"});
    } else {
        EXPECT_TRUE(logs.empty());
    }

    // The same level again starts from its outline.
    openLevel(game, GetParam().level);
    EXPECT_EQ(frameOf(game, "mcCheese"), 1);
    EXPECT_EQ(frameOf(game, "p1"), 1);
}

TEST_P(StageBrush, TheFinishedFaceIsSavedWithoutTheRestartButton) {
    for (int k = 1; k <= 5; ++k) paintStep(k);
    const std::string shown = game.tempPath("shown.png");
    game.ok({{"op", "screenshot"}, {"path", shown}});
    clickNamed(game, "save_btn");
    tick(game);
    EXPECT_TRUE(node(game, "restartWing")["visible"]) << "shown again after the save";
    std::vector<std::string> saved;
    for (const auto& e : eventsOf(game, "gallery")) saved.push_back(e["path"]);
    game.ok({{"op", "quit"}});
    ASSERT_EQ(saved.size(), 1u);
    auto screen = readPng(shown);
    auto picture = readPng(saved[0]);
    ASSERT_TRUE(screen.ok && picture.ok);
    ASSERT_EQ(picture.width, screen.width);
    const auto restart = std::pair{150, 430};  // where the artwork places restartWing
    EXPECT_NE(picture.at(restart.first, restart.second), screen.at(restart.first, restart.second));
    EXPECT_EQ(picture.at(512, 400), screen.at(512, 400)) << "the painted face is in the picture";
}

TEST_P(StageBrush, LeavingDuringTheWaitLeavesTheTitleAlone) {
    paintToJustBefore(1);
    rubOnce(game, lastArea);  // the step ends; its 1000 ms wait is pending
    clickNamed(game, "btn_home");
    tick(game);
    game.ok({{"op", "wait"}, {"ms", 2000}});
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen");
    EXPECT_TRUE(game.find("mcCheese").empty());

    openLevel(game, GetParam().level);
    game.ok({{"op", "wait"}, {"ms", 1500}});
    EXPECT_EQ(frameOf(game, "mcCheese"), 1) << "the old wait never reaches the new level";
}

INSTANTIATE_TEST_SUITE_P(EveryFace, StageBrush, ::testing::ValuesIn(kFaces), faceName);

}  // namespace
}  // namespace fp::e2e
