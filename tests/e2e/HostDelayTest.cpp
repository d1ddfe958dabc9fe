// A host that appears late, or never: commands the game sends before it are held back and
// reach it in order right after the handshake.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;

namespace {

std::vector<std::string> hostCommands(const Json& events) {
    std::vector<std::string> commands;
    for (const auto& e : events)
        if (e["kind"] == "host") commands.push_back(e["command"].get<std::string>());
    return commands;
}

std::ptrdiff_t indexOf(const std::vector<std::string>& list, const std::string& item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : it - list.begin();
}

// Title, then level selection (which hides the store logo), then a tap on the badged panel 3
// (which asks for an embedded ad): two commands that wait for the host.
void queueTwoCommands(Game& game) {
    game.ok({{"op", "tick"}, {"frames", 3}});
    game.clickCentre(game.find("playBtn").at(0));
    game.ok({{"op", "tick"}, {"frames", 3}});
    game.clickCentre(game.find("Panle_mc3").at(0));
    game.ok({{"op", "tick"}, {"frames", 3}});
}

}  // namespace

TEST(HostDelay, NothingReachesALateHostBeforeItAppearsThenTheHandshakeLeadsTheQueue) {
    Game probe;
    const std::string log = probe.tempPath("host.log");
    Game game({"--assets", FP_ASSETS_DIR, "--host-delay", "5000", "--host-log", log});
    queueTwoCommands(game);
    game.ok({{"op", "wait"}, {"ms", 4800}});
    auto before = game.ok({{"op", "events"}})["events"];
    EXPECT_TRUE(hostCommands(before).empty()) << before.dump();
    ASSERT_FALSE(before.empty()) << "the screens were still announced";

    game.ok({{"op", "wait"}, {"ms", 400}});
    auto after = game.ok({{"op", "events"}})["events"];
    auto commands = hostCommands(after);
    ASSERT_FALSE(commands.empty()) << "the host appeared at 5 s";
    EXPECT_EQ(commands.front(), "QUORREL_API_INIT");
    for (const auto& e : after) {
        if (e["kind"] == "host") {
            EXPECT_GE(e["ms"].get<double>(), 5000.0) << e.dump();
        }
    }
    auto hide = indexOf(commands, "QUORREL_HIDE_APP_STORE_LOGO");
    auto ad = indexOf(commands, "QUORREL_SHOW_EMBED_UI_AD");
    ASSERT_GT(hide, 0) << after.dump();
    ASSERT_GT(ad, 0) << after.dump();
    EXPECT_LT(hide, ad) << "queued commands replay in the order they were sent";

    game.ok({{"op", "quit"}});
    ASSERT_EQ(game.waitExit(), 0);
    std::ifstream in(log);
    std::vector<std::string> logged;
    for (std::string line; std::getline(in, line);)
        logged.push_back(Json::parse(line).at("command").get<std::string>());
    EXPECT_EQ(logged, commands) << "the host log holds the same traffic";
}

TEST(HostDelay, WithoutAHostTheGameStillPlaysAndTheHostHearsNothing) {
    Game game({"--assets", FP_ASSETS_DIR, "--no-host"});
    queueTwoCommands(game);
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "Player_Mask_3");
    game.ok({{"op", "wait"}, {"ms", 11000}});
    EXPECT_TRUE(hostCommands(game.ok({{"op", "events"}})["events"]).empty());
}
