// A reminder through the real binary and the real D-Bus: a private session bus and a small
// notification service that the test runs. The game shows its window (--show), so the host
// shows due reminders on the desktop as in play; opening one raises the window and reaches
// the game, which records the opened reminder.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Harness.hpp"
#include "StoredReminders.hpp"
#include "host/PrivateBus.hpp"

namespace fp::e2e {
namespace {

// Ticks the game until `done` holds or five seconds of real time have passed; every
// event seen meanwhile goes to `seen`.
template <typename Done>
bool tickUntil(Game& game, Json& seen, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.ok({{"op", "tick"}});
        const Json events = game.ok({{"op", "events"}})["events"];
        for (const auto& e : events) seen.push_back(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool hasEvent(const Json& events, const std::string& kind) {
    for (const auto& e : events)
        if (e["kind"] == kind) return true;
    return false;
}

}  // namespace

TEST(HostDesktopReminders, OpeningAShownReminderRaisesTheWindowAndTheGameRecordsIt) {
    fp::test::PrivateBus bus;
    fp::test::NotificationService service(bus);
    TempDir data;
    Game::Launch launch;
    launch.environment = {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}};
    Game game({"--assets", FP_ASSETS_DIR, "--show", "--debug", "--no-encrypted-store", "--data-dir",
               data.path().string()},
              launch);
    game.ok({{"op", "wait"}, {"ms", 2000}});
    Json scheduled;  // 10001's extra data
    const Json start = game.ok({{"op", "events"}})["events"];
    for (const auto& e : start)
        if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_ADD_LN" &&
            e["payload"]["id"] == 10001)
            scheduled = e["payload"]["extraData"];
    ASSERT_TRUE(scheduled.is_object()) << start.dump();

    game.ok({{"op", "wait"}, {"ms", 59000}});  // the first reminder comes due
    Json seen = Json::array();
    ASSERT_TRUE(tickUntil(game, seen, [&] { return !service.calls().empty(); }));
    const auto shown = service.calls()[0];
    EXPECT_EQ(shown.appName, "Face Paint");
    EXPECT_FALSE(shown.summary.empty());
    // The service's answer, with the id, went out before anything it sends from now on.
    EXPECT_FALSE(hasEvent(seen, "window")) << "nothing raised before it is opened";

    service.actionInvoked(shown.id, "default");
    ASSERT_TRUE(tickUntil(game, seen, [&] { return hasEvent(seen, "window"); }))
        << seen.dump() << game.errorText();
    game.ok({{"op", "wait"}, {"ms", 1000}});  // the game asks for the data after 500 ms
    const Json later = game.ok({{"op", "events"}})["events"];
    for (const auto& e : later) seen.push_back(e);
    bool asked = false;
    for (const auto& e : seen)
        if (e["kind"] == "host" && e["command"] == "QUORREL_BASE_GET_LN_DATA") asked = true;
    EXPECT_TRUE(asked) << seen.dump();
    game.ok({{"op", "quit"}});
    EXPECT_EQ(clickedReminders(data.path()), Json::array({scheduled["__id__"]}));
}

}  // namespace fp::e2e
