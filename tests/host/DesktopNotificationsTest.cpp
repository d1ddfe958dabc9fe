// Reminders shown on the desktop through the real D-Bus: a private session bus and a small
// notification service that the test runs itself.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "PlainWriter.hpp"
#include "PrivateBus.hpp"
#include "TempDir.hpp"
#include "host/HostFramework.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::runtime::GlobalSlots;
using fp::runtime::Value;

namespace {

Value callSlot(const std::string& command, const Value& payload = {}) {
    Value::List args{Value{command}};
    if (!payload.isNone()) args.push_back(payload);
    return GlobalSlots::get(HostFramework::SLOT_NAME).call(args);
}

Value reminder(int id, double seconds, const std::string& reminderId) {
    return Value{}
        .set("id", id)
        .set("seconds", seconds)
        .set("title", "The tiger is waiting!")
        .set("message", "Come and paint a stripy tiger face.")
        .set("alertLabel", Value{})
        .set("extraData", Value{}.set("__id__", reminderId));
}

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalSlots::clear(HostFramework::SLOT_NAME); }
    void TearDown() override { GlobalSlots::clear(HostFramework::SLOT_NAME); }

    HostOptions options() {
        HostOptions o;
        o.dataDir = dir / "data";
        o.writeFile = fp::test::plainWriter();
        o.log = [this](const std::string& line) { logLines.push_back(line); };
        return o;
    }
    // Ticks the host (as the game's loop does) until `done` or five seconds have passed.
    template <typename Done>
    bool tickUntil(HostFramework& host, Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host.tick(ms += 33);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Ticks the host for `realMs` of real time, so that what the bus carries has arrived.
    void tickFor(HostFramework& host, int realMs) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        tickUntil(host, [&] { return std::chrono::steady_clock::now() >= end; });
    }

    fp::test::TempDir dir;
    std::vector<std::string> logLines;
    double ms = 0;
};

}  // namespace

TEST_F(DesktopNotificationsTest, ADueReminderIsShownAndOpeningItReachesTheGame) {
    fp::test::PrivateBus bus;
    fp::test::NotificationService service(bus);
    HostFramework host(options());
    std::vector<Value> opened;
    host.setOpenedHandler([&](const Value& extra) {
        opened.push_back(extra);
        host.activate(extra);
    });
    host.tick(ms);
    callSlot("QUORREL_BASE_ADD_LN", reminder(10001, 0, "facepaint_tiger"));
    callSlot("QUORREL_BASE_ADD_LN", reminder(10002, 3600, "facepaint_cat"));  // not due
    ASSERT_TRUE(tickUntil(host, [&] { return !service.calls().empty(); }));
    auto call = service.calls().at(0);
    // A second one, opened below to show that everything sent before it was heard.
    callSlot("QUORREL_BASE_ADD_LN", reminder(10003, 0, "facepaint_lion"));
    ASSERT_TRUE(tickUntil(host, [&] { return service.calls().size() == 2; }));
    const auto marker = service.calls().at(1);
    EXPECT_EQ(call.appName, "Panda Paint Reminders");  // the game's name for its notifications
    EXPECT_EQ(call.summary, "The tiger is waiting!");
    EXPECT_EQ(call.body, "Come and paint a stripy tiger face.");
    EXPECT_EQ(call.actions, (std::vector<std::string>{"default", "Open"}));
    EXPECT_EQ(call.expireTimeout, -1);

    // Someone else on the bus claiming the user opened it is not heard; nor is another
    // action, nor an id the host never showed.
    GDBusConnection* stranger = bus.connect();
    ASSERT_NE(stranger, nullptr);
    g_dbus_connection_emit_signal(stranger, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", call.id, "default"), nullptr);
    // The bus answers the stranger only after routing its signal, so the signal reaches the
    // game before anything the service sends from here on.
    GVariant* busId = g_dbus_connection_call_sync(
        stranger, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
        nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    ASSERT_NE(busId, nullptr);
    g_variant_unref(busId);
    g_object_unref(stranger);
    service.actionInvoked(call.id, "snooze");
    service.actionInvoked(call.id + 100, "default");
    service.actionInvoked(marker.id, "default");
    ASSERT_TRUE(tickUntil(host, [&] { return !opened.empty(); }));
    EXPECT_EQ(opened, (std::vector<Value>{Value{}.set("__id__", "facepaint_lion")}))
        << "only the service's own opening of the second one was heard";

    service.actionInvoked(call.id, "default");
    ASSERT_TRUE(tickUntil(host, [&] { return opened.size() == 2; }));
    EXPECT_EQ(opened.at(1), Value{}.set("__id__", "facepaint_tiger"));
    EXPECT_EQ(callSlot("QUORREL_BASE_GET_LN_DATA"), opened.at(1));
    EXPECT_EQ(service.calls().size(), 2u) << "each shown once";
    EXPECT_TRUE(logLines.empty());
}

// A reminder that came due while the game was closed is shown at the start; the game then
// cancels its three reminders and schedules them anew. Only pending ones are cancelled: the
// shown one stays on the desktop and still opens the game.
TEST_F(DesktopNotificationsTest, TheGamesRescheduleCancelsOnlyPendingRemindersAndAShownOneStays) {
    fp::test::PrivateBus bus;
    fp::test::NotificationService service(bus);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "host-notifications.json")
        << R"({"pending":[{"id":10001,"seconds":60,"addedAtUnix":1000,"title":"Hero time!",)"
           R"("message":"Paint a mask.","extraData":{"__id__":"facepaint_hero"}}]})";
    HostFramework host(options());
    std::vector<Value> opened;
    host.setOpenedHandler([&](const Value& extra) { opened.push_back(extra); });
    ASSERT_TRUE(tickUntil(host, [&] { return service.calls().size() == 1; }));

    for (int id : {10001, 10002, 10005}) callSlot("QUORREL_BASE_CANCEL_LN", Value{}.set("id", id));
    callSlot("QUORREL_BASE_ADD_LN", reminder(10001, 86400, "facepaint_tiger"));
    callSlot("QUORREL_BASE_ADD_LN", reminder(10002, 0, "facepaint_cat"));
    callSlot("QUORREL_BASE_CANCEL_LN", Value{}.set("id", 10002));  // pending: never shown
    callSlot("QUORREL_BASE_CANCEL_LN");
    // A reminder due now goes out after anything the cancels sent, on the same connection:
    // once the service has it, a withdrawal would have arrived before it.
    callSlot("QUORREL_BASE_ADD_LN", reminder(10005, 0, "facepaint_brushes"));
    ASSERT_TRUE(tickUntil(host, [&] { return service.calls().size() == 2; }));
    EXPECT_EQ(service.calls()[0].summary, "Hero time!");
    EXPECT_TRUE(service.closed().empty()) << "the shown reminder was withdrawn";

    service.actionInvoked(service.calls()[0].id, "default");
    ASSERT_TRUE(tickUntil(host, [&] { return !opened.empty(); }));
    EXPECT_EQ(opened[0], Value{}.set("__id__", "facepaint_hero"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(DesktopNotificationsTest, RemindersDueWhileClosedAreShownOnceAtTheNextStart) {
    fp::test::PrivateBus bus;
    fp::test::NotificationService service(bus);
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "host-notifications.json")
        << R"({"pending":[{"id":10001,"seconds":60,"addedAtUnix":1000,"title":"Hero time!",)"
           R"("message":"Paint a mask.","extraData":{"__id__":"facepaint_hero"}}]})";
    for (int start = 0; start < 2; ++start) {
        HostFramework host(options());
        tickFor(host, 200);
    }
    ASSERT_EQ(service.calls().size(), 1u);
    EXPECT_EQ(service.calls()[0].summary, "Hero time!");
}

TEST_F(DesktopNotificationsTest, WithoutABusOrAServiceOneLineIsLoggedAndNothingFails) {
    struct Case {
        const char* name;
        bool busRuns;
    } cases[] = {{"no session bus", false}, {"no notification service", true}};
    for (const auto& c : cases) {
        std::optional<fp::test::PrivateBus> bus;
        if (c.busRuns) bus.emplace();
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        std::string saved = old ? old : "";
        if (!c.busRuns) ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        logLines.clear();
        GlobalSlots::clear(HostFramework::SLOT_NAME);
        {
            HostFramework host(options());
            host.tick(ms);
            callSlot("QUORREL_BASE_ADD_LN", reminder(10001, 0, "a"));
            callSlot("QUORREL_BASE_ADD_LN", reminder(10002, 0, "b"));
            EXPECT_TRUE(tickUntil(host, [&] { return !logLines.empty(); })) << c.name;
            tickFor(host, 200);
            EXPECT_TRUE(callSlot("QUORREL_BASE_GET_LN_DATA").isNone());
        }
        if (!c.busRuns) {
            if (old)
                ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
            else
                ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        EXPECT_EQ(logLines.size(), 1u) << c.name;
    }
}
