#pragma once
// Puts the process-wide runtime parts into a known state for each test: virtual clock at
// 0, nothing scheduled or tweening, no clips enrolled, no symbols, nobody listening for
// frames.

#include <gtest/gtest.h>

#include "runtime/ClipPlayer.hpp"
#include "runtime/Clock.hpp"
#include "runtime/FrameBroadcaster.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::runtime::testing {

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { resetRuntime(); }
    void TearDown() override { resetRuntime(); }

    static void resetRuntime() {
        Scheduler::instance().clear();
        TweenManager::instance().clear();
        ClipPlayer::instance().clear();
        SymbolRegistry::instance().clear();
        FrameBroadcaster::instance().clear();
        Ticker::instance().setFrameRate(Ticker::kDefaultFrameRate);
        Clock::instance().useVirtual(0);
    }
};

}  // namespace fp::runtime::testing
