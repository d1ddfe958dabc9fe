// Young children tap twice, quickly. The second tap of a pair that changed the screen must
// not act on whatever the new screen has at that spot, while a deliberate tap elsewhere on
// the new screen works at once. Each case taps 200 ms and 330 ms apart (virtual time).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "PromotionServer.hpp"
#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

using Spot = std::pair<double, double>;

constexpr double kGaps[] = {200, 330};

double now(Game& game) {
    return game.ok({{"op", "wait"}, {"ms", 0}})["ms"];
}
// A press and a release at `at`; returns the virtual time of the release.
double tapAt(Game& game, Spot at) {
    pointer(game, "down", at);
    pointer(game, "up", at);
    return now(game);
}
void waitUntil(Game& game, double ms) {
    game.ok({{"op", "wait"}, {"ms", std::max(0.0, ms - now(game))}});
}
bool inside(const Json& node, Spot at) {
    const auto& b = node.at("bounds");
    return node["visible"] == true && at.first >= b[0].get<double>() &&
           at.first <= b[0].get<double>() + b[2].get<double>() && at.second >= b[1].get<double>() &&
           at.second <= b[1].get<double>() + b[3].get<double>();
}
std::string screen(Game& game) {
    return game.ok({{"op", "tree"}})["screen"];
}
bool tracked(const Json& events, const std::string& key) {
    for (const auto& e : commandsIn(events, "QUORREL_GOOGLE_ANALYTICS"))
        if (e["payload"].value("key", "") == key) return true;
    return false;
}

// The shipped game with a mini-game link and a catalogue of one game on a local server.
class ShellDoubleTap : public ::testing::Test {
protected:
    void SetUp() override { servePromotion(server, config); }
    std::unique_ptr<Game> start(const std::string& device = "") {
        std::vector<std::string> args{"--remote-config", config / "remote.json"};
        if (!device.empty()) args.insert(args.end(), {"--device", device});
        auto game = std::make_unique<Game>(args);
        game->ok({{"op", "wait"}, {"ms", 500}});
        game->ok({{"op", "events"}});
        return game;
    }
    // Ticks until the icon slot of level selection shows its picture, letting real time pass
    // for the network: a frame goes by only while the slot has yet to ask the server for its
    // picture, or after a pause once it has, so the picture costs the game as few frames as
    // it needs however slow the machine. False if that would take it to virtual time
    // `deadline`. `asked` is how often the server had served the icon before.
    bool iconArrivesBefore(Game& game, int asked,
                           double deadline = std::numeric_limits<double>::infinity()) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        int pauses = 0;
        while (std::chrono::steady_clock::now() < giveUp) {
            auto nodes = game.find("iconad_mc");
            if (nodes.size() == 1 && nodes[0]["bounds"][2].get<double>() > 0) return true;
            if (server.count("/icon.png") > asked) {
                // Fetched, then decoded on a worker: handed over at a frame after that.
                std::this_thread::sleep_for(std::chrono::milliseconds(std::min(200, 25 << pauses)));
                ++pauses;
            } else {
                for (int i = 0; i < 100 && server.count("/icon.png") <= asked; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (server.count("/icon.png") > asked) continue;
            }
            if (now(game) + 1000.0 / 30 >= deadline) return false;
            tick(game);
        }
        return false;
    }
    // Nothing of the second tap: no screen, no ad request, no grown-ups' gate, no link, no
    // analytics of a click.
    static void expectNothingFrom(Game& game) {
        EXPECT_TRUE(game.find("parentalGate").empty());
        const Json events = game.ok({{"op", "events"}})["events"];
        EXPECT_TRUE(screensIn(events).empty()) << events.dump();
        EXPECT_TRUE(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").empty()) << events.dump();
        for (const auto& e : events) EXPECT_NE(e["kind"], "url") << e.dump();
        EXPECT_FALSE(tracked(events, "umg_click") || tracked(events, "uad_click"));
    }

    test::LocalHttpServer server;
    TempDir config;
};

TEST_F(ShellDoubleTap, OnEveryDeviceADoubleTapOnThePlayButtonOpensLevelSelectionOnly) {
    const Spot offCentre{560, 430};  // on the play button, over panel 3 of level selection
    for (const char* device :
         {"", "android-phone", "android-tablet", "amazon-tablet", "iphone", "ipad"})
        for (double gap : kGaps) {
            SCOPED_TRACE(std::string(device) + " " + std::to_string(gap));
            auto game = start(device);
            ASSERT_TRUE(inside(game->find("playBtn")[0], offCentre));
            const double released = tapAt(*game, offCentre);
            tick(*game);
            ASSERT_EQ(screen(*game), "GamePlay");
            game->ok({{"op", "events"}});
            ASSERT_TRUE(inside(game->find("Panle_mc3")[0], offCentre));

            waitUntil(*game, released + gap);
            tapAt(*game, offCentre);
            tick(*game);
            expectNothingFrom(*game);
            EXPECT_EQ(screen(*game), "GamePlay");

            // The guard is short: a tap there once the moment has passed opens the level.
            waitUntil(*game, released + 600);
            tapAt(*game, offCentre);
            tick(*game);
            auto events = game->ok({{"op", "events"}})["events"];
            EXPECT_EQ(screensIn(events), std::vector<std::string>{"Player_Mask_3"});
            EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").size(), 1u);
        }
}

TEST_F(ShellDoubleTap, ADeliberateQuickTapElsewhereWorksAtOnce) {
    for (double gap : kGaps) {
        SCOPED_TRACE(gap);
        auto game = start();
        const double released = tapAt(*game, {560, 430});
        tick(*game);
        ASSERT_EQ(screen(*game), "GamePlay");
        game->ok({{"op", "events"}});
        waitUntil(*game, released + gap);
        clickNamed(*game, "Panle_mc1");
        tick(*game);
        EXPECT_EQ(screensIn(game->ok({{"op", "events"}})["events"]),
                  std::vector<std::string>{"Player_Mask_1"});
    }
}

TEST_F(ShellDoubleTap, ADoubleTapOnTheRestartButtonDoesNotOpenTheMiniGame) {
    const Spot restart{80, 460};  // the restart button's left side, over the mini-game button
    for (double gap : kGaps) {
        SCOPED_TRACE(gap);
        auto game = start();
        paintLevel1(*game);
        ASSERT_EQ(frameOf(*game, "mcCheese"), 10);
        ASSERT_TRUE(inside(node(*game, "restartWing"), restart));
        const double released = tapAt(*game, restart);
        tick(*game);
        ASSERT_EQ(screen(*game), "SplashScreen");
        ASSERT_TRUE(inside(node(*game, "minigame_btn"), restart));
        game->ok({{"op", "events"}});

        waitUntil(*game, released + gap);
        tapAt(*game, restart);
        tick(*game);
        expectNothingFrom(*game);
    }
}

TEST_F(ShellDoubleTap, ADoubleTapOnTheHelpButtonDoesNotOpenThePromotedGame) {
    const Spot low{512, 700};  // the lower part of the help screen's button, over the icon slot
    for (double gap : kGaps) {
        SCOPED_TRACE(gap);
        auto game = start();
        // A first visit to level selection fetches the catalogue.
        clickNamed(*game, "playBtn");
        tick(*game);
        ASSERT_TRUE(iconArrivesBefore(*game, server.count("/icon.png")));
        clickNamed(*game, "Panle_mc1");
        tick(*game);
        clickNamed(*game, "btn_home");
        game->ok({{"op", "wait"}, {"ms", 600}});
        clickNamed(*game, "help_btn");
        tick(*game);
        ASSERT_EQ(screen(*game), "HelpScreen");
        game->ok({{"op", "wait"}, {"ms", 600}});
        ASSERT_TRUE(inside(node(*game, "help_btn"), low));

        const int asked = server.count("/icon.png");
        const double released = tapAt(*game, low);
        tick(*game);
        ASSERT_EQ(screen(*game), "GamePlay");
        ASSERT_TRUE(iconArrivesBefore(*game, asked, released + gap))
            << "the icon is there before the second tap";
        ASSERT_TRUE(inside(node(*game, "iconad_mc"), low));
        game->ok({{"op", "events"}});

        waitUntil(*game, released + gap);
        tapAt(*game, low);
        tick(*game);
        expectNothingFrom(*game);
    }
}

}  // namespace
}  // namespace fp::e2e
