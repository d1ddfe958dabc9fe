#pragma once
// Whole runs of the real binary over one data folder, as a player starts and quits the game
// day after day: which reminders each run offered, and what it logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Harness.hpp"

namespace fp::e2e {

using Reminders = std::map<int, std::string>;  // notification id -> the reminder's own id

struct GameRun {
    Reminders scheduled;
    std::vector<std::string> logged;
    // How many logged lines hold `text`.
    long logs(const std::string& text) const {
        return std::count_if(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
};

// Runs the game for two seconds of its own time and quits.
inline GameRun runOnce(std::vector<std::string> args) {
    Game game(std::move(args));
    game.ok({{"op", "wait"}, {"ms", 2000}});
    GameRun run;
    const Json events = game.ok({{"op", "events"}})["events"];  // a copy: the answer is gone
    for (const auto& e : events) {
        if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_ADD_LN")
            run.scheduled[e["payload"]["id"].get<int>()] = e["payload"]["extraData"]["__id__"];
        if (e["kind"] == "log") run.logged.push_back(e["text"]);
    }
    game.ok({{"op", "quit"}});
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
    return run;
}

inline bool offers(const Reminders& scheduled, const std::string& reminder) {
    for (const auto& [id, own] : scheduled)
        if (own == reminder) return true;
    return false;
}

// The arguments of every run over `dataDir`, then `more`.
inline std::vector<std::string> over(const std::string& dataDir, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--assets", FP_ASSETS_DIR, "--data-dir", dataDir};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Starts a run through a reminder `scheduled` offers that is not in `opened`, and adds it
// there; what that run scheduled.
inline GameRun openOne(const std::string& dataDir, const Reminders& scheduled,
                   std::vector<std::string>& opened) {
    auto through = std::find_if(scheduled.begin(), scheduled.end(), [&](const auto& s) {
        return std::find(opened.begin(), opened.end(), s.second) == opened.end();
    });
    if (through == scheduled.end()) {
        ADD_FAILURE() << "no reminder left to open";
        return {};
    }
    opened.push_back(through->second);
    return runOnce(over(dataDir, {"--notification", std::to_string(through->first)}));
}

}  // namespace fp::e2e
