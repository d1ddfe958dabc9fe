// The game's bridge and the desktop host together, on one virtual timeline.

#include <gtest/gtest.h>

#include "../hostkit/api/VirtualBridgeClock.hpp"
#include "host/HostFramework.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::API;
using fp::UtilsAPI;
using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::runtime::Value;
using nlohmann::json;

namespace {

class BridgeWithHostTest : public ::testing::Test, protected fp::API_internal {
protected:
    void SetUp() override {
        fp::runtime::GlobalSlots::clear(HostFramework::SLOT_NAME);
        resetBridge(clock);
    }
    void TearDown() override {
        fp::runtime::GlobalSlots::clear(HostFramework::SLOT_NAME);
        resetBridge(std::make_shared<fp::test::VirtualBridgeClock>());
    }
    // Runs ticks of 1000/30 ms until `ms`, the host's hook at the end of each.
    void runUntil(HostFramework& host, double ms) {
        while (clock->nowMs() + 1e-9 < ms) {
            clock->advance(1000.0 / 30);
            host.tick(clock->nowMs());
        }
    }
    std::shared_ptr<fp::test::VirtualBridgeClock> clock =
        std::make_shared<fp::test::VirtualBridgeClock>();
};

TEST_F(BridgeWithHostTest, DelayedHostGetsTheHandshakeFirstThenTheQueueInOrder) {
    HostOptions options;
    options.installDelayMs = 5000;
    options.clock = [this] { return clock->nowMs(); };
    HostFramework host(options);
    std::vector<json> events;
    host.setEventSink([&](const json& e) {
        if (e["kind"] == "host") events.push_back(e);
    });

    UtilsAPI::showInfo("first");
    fp::AdAPI::showSceneChangeAd();
    UtilsAPI::track("umg_init", {}, true);
    runUntil(host, 4990);
    EXPECT_TRUE(events.empty()) << "nothing before 5 s";
    EXPECT_FALSE(API::isReady());
    runUntil(host, 5200);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["command"], "QUORREL_API_INIT");
    EXPECT_GE(events[0]["ms"].get<double>(), 5000);
    EXPECT_LE(events[0]["ms"].get<double>(), 5100 + 1000.0 / 30) << "within a detection period";
    EXPECT_EQ(events[3]["ms"], events[0]["ms"]) << "the replay follows at once";
    EXPECT_EQ(events[1]["command"], "QUORREL_SHOW_INFO");
    EXPECT_EQ(events[1]["payload"], (json{{"info", "first"}, {"delay", 3000}}));
    EXPECT_EQ(events[2]["command"], "QUORREL_SHOW_SCENE_CHANGE_AD");
    EXPECT_EQ(events[3]["payload"]["toOrvel"], true);
    EXPECT_TRUE(host.toasts().current(clock->nowMs()).has_value());
}

TEST_F(BridgeWithHostTest, WithoutHostNothingEverArrives) {
    HostOptions options;
    options.noHost = true;
    HostFramework host(options);
    std::vector<json> events;
    host.setEventSink([&](const json& e) { events.push_back(e); });
    UtilsAPI::showInfo("lost");
    runUntil(host, 15000);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(API::isReady());
    EXPECT_FALSE(UtilsAPI::isAmazon());
}

TEST_F(BridgeWithHostTest, HostAtTheFirstTickAnswersQueries) {
    HostOptions options;
    options.deviceProfile = Value{}.set("platformID", "id12345").set("isAmazon", true);
    HostFramework host(options);
    runUntil(host, 200);
    EXPECT_EQ(UtilsAPI::platformID(), "id12345");
    EXPECT_TRUE(UtilsAPI::isAmazon());
    host.activate(Value{}.set("__id__", 10005));
    EXPECT_EQ(UtilsAPI::getLocalNotificationData()["__id__"].asNumber(), 10005);
}

}  // namespace
