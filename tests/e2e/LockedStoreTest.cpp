// The encrypted store locked by another process for whole runs of the real binary: what the
// game stores meanwhile is what it reads in later runs, once the lock is gone too.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;
using fp::e2e::TempDir;

namespace {

using Reminders = std::map<int, std::string>;  // notification id -> the reminder's own id

// Runs the game for two seconds and quits: the reminders it scheduled.
Reminders runOnce(std::vector<std::string> args) {
    Game game(std::move(args));
    game.ok({{"op", "wait"}, {"ms", 2000}});
    Reminders scheduled;
    const Json events = game.ok({{"op", "events"}})["events"];  // a copy: the answer is gone
    for (const auto& e : events)
        if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_ADD_LN")
            scheduled[e["payload"]["id"].get<int>()] = e["payload"]["extraData"]["__id__"];
    game.ok({{"op", "quit"}});
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
    return scheduled;
}

bool offers(const Reminders& scheduled, const std::string& reminder) {
    for (const auto& [id, own] : scheduled)
        if (own == reminder) return true;
    return false;
}

}  // namespace

TEST(LockedStore, RemindersOpenedWhileAnotherProcessLocksTheStoreStayOpenedAfterTheLock) {
    TempDir data;
    const std::vector<std::string> common = {"--assets", FP_ASSETS_DIR, "--data-dir",
                                             data.path().string()};
    auto with = [&](std::vector<std::string> more) {
        auto args = common;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    Reminders scheduled = runOnce(with({"--debug"}));
    ASSERT_EQ(scheduled.size(), 3u);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "encrypted-store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Two runs under the lock, each launched through a reminder the run before scheduled.
    std::vector<std::string> opened;
    for (int run = 0; run < 2; ++run) {
        auto through = std::find_if(scheduled.begin(), scheduled.end(), [&](const auto& s) {
            return std::find(opened.begin(), opened.end(), s.second) == opened.end();
        });
        ASSERT_NE(through, scheduled.end());
        opened.push_back(through->second);
        const auto started = std::chrono::steady_clock::now();
        scheduled = runOnce(with({"--notification", std::to_string(through->first)}));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
            << "never stuck waiting for the lock";
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    for (int run = 0; run < 2; ++run) {
        const auto offered = runOnce(common);
        EXPECT_EQ(offered.size(), 3u);
        for (const auto& reminder : opened)
            EXPECT_FALSE(offers(offered, reminder)) << reminder << " offered again in run " << run;
    }
    EXPECT_FALSE(std::filesystem::exists(data.path() / "encrypted-store.pending"))
        << "written into the database and removed";
}
