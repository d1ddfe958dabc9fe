// The process-wide bridge on the runtime's own clock and timers, driven tick by tick.

#include "hostkit/api/RuntimeBridgeClock.hpp"

#include <gtest/gtest.h>

#include "FakeHost.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/support/RuntimeFixture.hpp"

using fp::API;
using fp::runtime::Clock;
using fp::runtime::GlobalSlots;
using fp::runtime::Ticker;

namespace {

class RuntimeBridgeClockTest : public fp::runtime::testing::RuntimeFixture,
                               protected fp::API_internal {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<fp::RuntimeBridgeClock>());
    }
    void TearDown() override {
        GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<fp::RuntimeBridgeClock>());
        RuntimeFixture::TearDown();
    }
    void tickUntil(double ms) {
        while (Clock::instance().nowMs() < ms) Ticker::instance().step();
    }
    fp::test::FakeHost host;
};

TEST_F(RuntimeBridgeClockTest, LateHostIsFoundWithinATimerPeriod) {
    fp::UtilsAPI::showInfo("waiting");
    tickUntil(5000);
    host.install();
    double installedAt = Clock::instance().nowMs();
    while (!API::isReady() && Clock::instance().nowMs() < installedAt + 1000) {
        Ticker::instance().step();
    }
    EXPECT_TRUE(API::isReady());
    EXPECT_LE(Clock::instance().nowMs() - installedAt, 100 + 1000.0 / 30);
    EXPECT_EQ(host.commands(), (std::vector<std::string>{"QUORREL_API_INIT", "QUORREL_SHOW_INFO"}));
}

TEST_F(RuntimeBridgeClockTest, DetectionGivesUpAboutTenSecondsAfterFirstUse) {
    EXPECT_FALSE(API::isReady());
    tickUntil(10500);
    host.install();
    tickUntil(12000);
    EXPECT_FALSE(API::isReady());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(RuntimeBridgeClockTest, ThrottleReadsTheRuntimeClock) {
    tickUntil(1000);
    fp::AdAPI::showEmbedUIAd();
    EXPECT_EQ(fp::AdAPI::lastShowEmebedUIAdTime, Clock::instance().nowMs());
}

}  // namespace
