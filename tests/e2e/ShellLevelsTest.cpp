// The level selection screen of the real binary as a child meets it: every part of a panel,
// its FREE ribbon included, opens the face with one tap on every profile, and each panel
// shows the face as the child will finish it.
#include <gtest/gtest.h>

#include <cmath>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

void toLevelSelection(Game& game) {
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "playBtn");
    tick(game);
    game.ok({{"op", "events"}});
}

TEST(ShellLevels, EveryPartOfTheFreeRibbonOpensItsFaceWithOneTapOnEveryProfile) {
    // Places on the ribbon, as fractions of its bounds: its left tail, its play icon, its
    // middle, its right tail.
    const std::pair<double, double> spots[] = {{0.04, 0.5}, {0.25, 0.5}, {0.5, 0.5}, {0.96, 0.5}};
    for (const char* profile : kProfiles) {
        for (int panel : {3, 4}) {
            for (const auto& [fx, fy] : spots) {
                SCOPED_TRACE(std::string(profile) + " panel " + std::to_string(panel) + " at " +
                             std::to_string(fx));
                Game game(profileArgs(profile));
                toLevelSelection(game);
                const std::string name = "Panle_mc" + std::to_string(panel);
                Json ribbon;
                for (const auto& n : game.find("getfree_mc"))
                    if (n["path"].get<std::string>().find(name) != std::string::npos) ribbon = n;
                ASSERT_FALSE(ribbon.is_null());
                const Json& b = ribbon["bounds"];
                game.ok({{"op", "click"},
                         {"x", b[0].get<double>() + b[2].get<double>() * fx},
                         {"y", b[1].get<double>() + b[3].get<double>() * fy}});
                tick(game);
                const Json events = game.ok({{"op", "events"}})["events"];
                EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").size(), 1u);
                EXPECT_EQ(screensIn(events),
                          std::vector<std::string>{"Player_Mask_" + std::to_string(panel)});
                for (const auto& e : events)
                    EXPECT_NE(e["kind"], "sound") << "panels keep no click sound: " << e.dump();
            }
        }
    }
}

// The mean difference, per colour channel, between panel `level`'s preview in `levels` and
// the finished face in `finished` shrunk to the preview's size, over the middle of the head.
double previewDifference(const PngPixels& levels, std::pair<double, double> panelAt,
                         const PngPixels& finished) {
    // The preview shows the canvas from (262, 130), 0.4 times, at (-100, -118) in the panel.
    constexpr double kScale = 0.4, kLeft = 262, kTop = 130;
    double total = 0;
    int count = 0;
    for (int v = 60; v < 180; v += 2) {
        for (int u = 50; u < 150; u += 2) {
            const std::uint32_t p =
                levels.at(int(panelAt.first - 100 + u), int(panelAt.second - 118 + v));
            const int cx = int(std::lround(kLeft + (u + 0.5) / kScale));
            const int cy = int(std::lround(kTop + (v + 0.5) / kScale));
            for (int shift : {16, 8, 0}) {
                double sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += double((finished.at(cx + dx, cy + dy) >> shift) & 0xFF);
                total += std::abs(sum / 9 - double((p >> shift) & 0xFF));
                ++count;
            }
        }
    }
    return total / count;
}

TEST(ShellLevels, EachPanelShowsTheFaceAsTheChildFinishesIt) {
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.level);
        Game game;
        toLevelSelection(game);
        const std::string levelsShot = game.tempPath("levels.png");
        game.ok({{"op", "screenshot"}, {"path", levelsShot}});
        const Json panel = node(game, "Panle_mc" + std::to_string(face.level));
        openLevel(game, face.level);
        auto at = trace(game, face.points, face.points, true);
        pointer(game, "up", at);
        tick(game);
        for (int k = 1; k <= 5 && frameOf(game, "mcCheese") == k + 2; ++k) paintStep(game, k);
        ASSERT_EQ(frameOf(game, "mcCheese"), 10);
        const std::string finishedShot = game.tempPath("finished.png");
        game.ok({{"op", "screenshot"}, {"path", finishedShot}});
        const double difference = previewDifference(
            readPng(levelsShot), {panel["x"].get<double>(), panel["y"].get<double>()},
            readPng(finishedShot));
        EXPECT_LT(difference, 12) << "the preview shows the finished face";
    }
}

}  // namespace
}  // namespace fp::e2e
