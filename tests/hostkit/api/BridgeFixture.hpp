#pragma once
// A fresh process-wide bridge per test, on a virtual clock, with a fake host ready to install.

#include <gtest/gtest.h>

#include <memory>

#include "FakeHost.hpp"
#include "VirtualBridgeClock.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"
#include "runtime/GlobalSlots.hpp"

namespace fp::test {

class BridgeFixture : public ::testing::Test, protected API_internal {
protected:
    void SetUp() override {
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(clock);
    }
    void TearDown() override {
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<VirtualBridgeClock>());
    }

    // Installs the fake host and lets the bridge find it.
    void connectHost() {
        host.install();
        API::isReady();
        clock->advance(ApiCore::DETECTION_PERIOD_MS);
    }

    std::shared_ptr<VirtualBridgeClock> clock = std::make_shared<VirtualBridgeClock>();
    FakeHost host;
};

}  // namespace fp::test
