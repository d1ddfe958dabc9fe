#include "hostkit/api/ApiCore.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "FakeHost.hpp"
#include "VirtualBridgeClock.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::ApiCore;
using fp::runtime::GlobalSlots;
using fp::runtime::Value;
using fp::test::FakeHost;
using fp::test::VirtualBridgeClock;
using Names = std::vector<std::string>;

namespace {

ApiCore::ReadyCallback ready(std::function<void()> f) {
    return std::make_shared<const std::function<void()>>(std::move(f));
}

ApiCore::CallObserver observer(std::function<void(const std::string&)> f) {
    return std::make_shared<const std::function<void(const std::string&)>>(std::move(f));
}

class ApiCoreTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalSlots::clear(ApiCore::SLOT_NAME); }
    void TearDown() override { GlobalSlots::clear(ApiCore::SLOT_NAME); }

    std::shared_ptr<VirtualBridgeClock> clock = std::make_shared<VirtualBridgeClock>();
    ApiCore api{clock};
    FakeHost host;
};

TEST_F(ApiCoreTest, HostPresentBeforeFirstUseIsFoundByTheImmediateTry) {
    host.install();
    api.addAPICall("QUORREL_SHOW_INFO", Value{}.set("info", "hi"));
    ASSERT_EQ(host.commands(), (Names{"QUORREL_API_INIT", "QUORREL_SHOW_INFO"}));
    EXPECT_EQ(host.calls[0].payload, Value{}.set("version", "3.2"));
    EXPECT_EQ(host.calls[1].payload["info"].asText(), "hi");
    EXPECT_TRUE(api.isReady());
    EXPECT_EQ(clock->runningTasks(), 0) << "the detection timer is dropped once found";
}

TEST_F(ApiCoreTest, LateHostGetsHandshakeThenReadyCallbacksThenReplayInOrder) {
    Names told;
    api.addAPICallHandler(observer([&](const std::string& c) { told.push_back(c); }));
    api.addAPICall("QUEUED_1", Value{}.set("n", 1));
    api.registerAPIReadyCallback(ready([&] { api.addAPICall("FROM_READY_1"); }));
    api.addAPICall("QUEUED_2");
    api.registerAPIReadyCallback(ready([&] { api.addAPICall("FROM_READY_2"); }));
    EXPECT_EQ(told, (Names{"QUEUED_1", "QUEUED_2"})) << "observers hear queued commands at once";

    clock->advance(5000);
    host.install();
    EXPECT_FALSE(api.isReady());
    clock->advance(99);
    EXPECT_TRUE(host.calls.empty()) << "nothing before the next detection tick";
    clock->advance(1);

    EXPECT_EQ(host.commands(),
              (Names{"QUORREL_API_INIT", "FROM_READY_1", "FROM_READY_2", "QUEUED_1", "QUEUED_2"}));
    EXPECT_EQ(host.calls[3].payload["n"].asNumber(), 1);
    EXPECT_EQ(host.calls[4].argumentCount, 1u) << "a queued call without payload stays so";
    EXPECT_EQ(told, (Names{"QUEUED_1", "QUEUED_2", "FROM_READY_1", "FROM_READY_2"}))
        << "no handshake, no second telling on replay";
}

TEST_F(ApiCoreTest, DetectionEndsAfterTheHundredthTick) {
    struct Case {
        double installAt;
        bool found;
    } cases[] = {{9950, true}, {10000.5, false}};
    for (const auto& c : cases) {
        GlobalSlots::clear(ApiCore::SLOT_NAME);
        auto clk = std::make_shared<VirtualBridgeClock>();
        ApiCore bridge{clk};
        FakeHost h;
        bridge.addAPICall("QUEUED");
        clk->advance(c.installAt);
        h.install();
        clk->advance(60000);
        EXPECT_EQ(bridge.isReady(), c.found) << "installed at " << c.installAt;
        EXPECT_EQ(h.calls.empty(), !c.found) << "installed at " << c.installAt;
        EXPECT_EQ(bridge.gaveUp(), !c.found);
    }
}

TEST_F(ApiCoreTest, OnceDetectionGaveUpNothingWaitsForTheHost) {
    int told = 0;
    api.addAPICallHandler(observer([&](const std::string&) { ++told; }));
    api.addAPICall("QUEUED");
    api.registerAPIReadyCallback(ready([] {}));
    ASSERT_EQ(api.waitingForHost(), 2u);
    clock->advance(60000);
    ASSERT_TRUE(api.gaveUp());
    EXPECT_EQ(api.waitingForHost(), 0u) << "what waited can never be sent";
    // A game without a host sends on every screen; none of it may pile up.
    for (int i = 0; i < 1000; ++i) {
        api.addAPICall("track");
        api.registerAPIReadyCallback(ready([] {}));
    }
    EXPECT_EQ(api.waitingForHost(), 0u);
    EXPECT_EQ(told, 1001) << "observers are still told of each call";
    host.install();
    clock->advance(60000);
    EXPECT_FALSE(api.isReady());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ApiCoreTest, SlotHoldingSomethingElseThanAFunctionCountsAsAbsent) {
    GlobalSlots::set(ApiCore::SLOT_NAME, Value{"not a function"});
    EXPECT_FALSE(api.isReady());
    clock->advance(500);
    EXPECT_FALSE(api.isReady());
    host.install();
    clock->advance(100);
    EXPECT_TRUE(api.isReady());
}

TEST_F(ApiCoreTest, ReadyCallbacksRunOnceAndAtOnceWhenAlreadyReady) {
    int runs = 0;
    auto cb = ready([&] { ++runs; });
    api.registerAPIReadyCallback(cb);
    api.registerAPIReadyCallback(cb);
    host.install();
    clock->advance(100);
    EXPECT_EQ(runs, 1) << "registered twice before detection, run once";

    bool ranInside = false;
    api.registerAPIReadyCallback(ready([&] { ranInside = true; }));
    EXPECT_TRUE(ranInside) << "registered when ready: runs inside the registration";
    clock->advance(1000);
    EXPECT_EQ(runs, 1) << "dropped after it ran";
}

TEST_F(ApiCoreTest, ApiCallBeforeDetectionIsDroppedForGood) {
    int told = 0;
    api.addAPICallHandler(observer([&](const std::string&) { ++told; }));
    EXPECT_TRUE(api.apiCall("QUORREL_PLATFORM_ID").isNone());
    host.install();
    clock->advance(100);
    EXPECT_EQ(host.commands(), (Names{"QUORREL_API_INIT"}));
    EXPECT_EQ(told, 0);

    host.answers["QUORREL_PLATFORM_ID"] = Value{"id123"};
    EXPECT_EQ(api.apiCall("QUORREL_PLATFORM_ID").asText(), "id123");
    EXPECT_EQ(told, 1);
}

TEST_F(ApiCoreTest, ObserversAreToldOnceEachWhenTheyRemoveThemselvesOrOthers) {
    Names told;
    ApiCore::CallObserver first, second, third;
    first = observer([&](const std::string& c) {
        told.push_back("first:" + c);
        api.removeAPICallHandler(first);
        api.removeAPICallHandler(third);
    });
    second = observer([&](const std::string&) {
        told.push_back("second");
        throw std::runtime_error("observer failure");
    });
    third = observer([&](const std::string&) { told.push_back("third"); });
    host.install();
    for (const auto& o : {first, second, third, first}) api.addAPICallHandler(o);
    api.addAPICallHandler(nullptr);

    EXPECT_NO_THROW(api.addAPICall("CMD"));
    EXPECT_EQ(told, (Names{"first:CMD", "second", "third"}));
    EXPECT_EQ(host.commands(), (Names{"QUORREL_API_INIT", "CMD"})) << "the error changed nothing";

    told.clear();
    api.addAPICall("NEXT");
    EXPECT_EQ(told, (Names{"second"})) << "removed observers are not told again";
}

TEST_F(ApiCoreTest, HostErrorsReachTheCaller) {
    host.install();
    api.isReady();
    host.onCall = [](const std::string& c) {
        if (c == "BOOM") throw std::runtime_error("host failure");
    };
    EXPECT_THROW(api.apiCall("BOOM"), std::runtime_error);
    EXPECT_THROW(api.addAPICall("BOOM"), std::runtime_error);
    api.addAPICall("AFTER");
    EXPECT_EQ(host.commands().back(), "AFTER");
}

TEST_F(ApiCoreTest, StartsOnlyOnFirstUse) {
    clock->advance(20000);
    host.install();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(api.isReady()) << "the first use makes the first try";
    EXPECT_EQ(host.commands(), (Names{"QUORREL_API_INIT"}));
}

}  // namespace
