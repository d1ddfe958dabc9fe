// Reminders through the real binary: a due reminder is shown (an event in automation), and
// a launch through a notification reaches the game, which records the opened reminder.
#include <gtest/gtest.h>

#include "Harness.hpp"
#include "StoredReminders.hpp"

using fp::e2e::Game;
using fp::e2e::Json;
using fp::e2e::TempDir;

namespace {

Json takeEvents(Game& game) {
    return game.ok({{"op", "events"}})["events"];
}

}  // namespace

TEST(HostReminders, ADueReminderIsShownAndALaunchThroughOneIsRecordedByTheGame) {
    TempDir data;
    const std::vector<std::string> common = {"--assets", FP_ASSETS_DIR, "--data-dir",
                                             data.path().string(), "--no-encrypted-store"};
    std::map<int, Json> scheduled;  // notification id -> its extra data
    {
        auto args = common;
        args.push_back("--debug");  // reminders 60, 120 and 300 s on
        Game game(args);
        game.ok({{"op", "wait"}, {"ms", 2000}});
        for (const auto& e : takeEvents(game))
            if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_ADD_LN")
                scheduled[e["payload"]["id"].get<int>()] = e["payload"]["extraData"];
        ASSERT_EQ(scheduled.size(), 3u);
        game.ok({{"op", "wait"}, {"ms", 59000}});
        int shown = 0;
        for (const auto& e : takeEvents(game)) {
            if (e["kind"] != "notification") continue;
            ++shown;
            EXPECT_EQ(e["id"], 10001);
            EXPECT_TRUE(e["title"].is_string() && !e["title"].get<std::string>().empty());
            EXPECT_EQ(e["extraData"], scheduled[10001]);
        }
        EXPECT_EQ(shown, 1) << "only the first is due after a minute";
        game.ok({{"op", "quit"}});
    }
    const std::string opened = scheduled[10002]["__id__"];
    {
        auto args = common;
        args.insert(args.end(), {"--notification", "10002"});
        Game game(args);
        game.ok({{"op", "wait"}, {"ms", 2000}});
        for (const auto& e : takeEvents(game)) {
            if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_ADD_LN") {
                EXPECT_NE(e["payload"]["extraData"]["__id__"], opened)
                    << "the opened reminder is not offered again";
            }
        }
        game.ok({{"op", "quit"}});
    }
    EXPECT_EQ(fp::e2e::clickedReminders(data.path()), Json::array({opened}));
}

TEST(HostReminders, ALaunchThroughAnUnknownNotificationStartsAsUsualWithOneLogLine) {
    Game game({"--assets", FP_ASSETS_DIR, "--notification", "4242"});
    game.ok({{"op", "wait"}, {"ms", 1000}});
    int lines = 0;
    for (const auto& e : takeEvents(game))
        if (e["kind"] == "log" && e["text"].get<std::string>().find("4242") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
}
