#include "runtime/Ticker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/Sprite.hpp"
#include "runtime/Trackable.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

class TickerTest : public RuntimeFixture {};

struct Service : Trackable {};

}  // namespace

TEST_F(TickerTest, AListenerThatThrowsSkipsNeitherTheTimersNorTheTweensOfItsTick) {
    auto sprite = std::make_shared<Sprite>();
    sprite->addEventListener(Event::ENTER_FRAME,
                             [](Event&) { throw std::runtime_error("listener failed"); });
    bool delayRan = false;
    Scheduler::instance().after(0, [&] { delayRan = true; });
    TweenManager::instance().to(sprite, 1.0 / 30, TweenTargets{.alpha = 0.0});
    Service service;
    bool serviceRan = false;
    Ticker::instance().subscribe(service, [&] { serviceRan = true; });

    Clock::instance().advance(Ticker::instance().frameIntervalMs());
    EXPECT_THROW(Ticker::instance().tick(), std::runtime_error) << "the error is not hidden";
    EXPECT_TRUE(serviceRan);
    EXPECT_TRUE(delayRan);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.0) << "the tween took its last step";
    Ticker::instance().unsubscribe(service);
}

TEST_F(TickerTest, ServicesRunAfterFrameListenersBeforeTimersInTheOrderTheySubscribed) {
    std::vector<std::string> log;
    auto sprite = std::make_shared<Sprite>();
    sprite->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
    Scheduler::instance().after(0, [&] { log.push_back("delay"); });
    Service first, second;
    Ticker::instance().subscribe(second, [&] { log.push_back("second"); });
    Ticker::instance().subscribe(first, [&] { log.push_back("first"); });
    Ticker::instance().subscribe(second, [&] { log.push_back("second again"); });
    Ticker::instance().tick();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "second again", "first", "delay"}));
    Ticker::instance().unsubscribe(first);
    Ticker::instance().unsubscribe(second);
}

TEST_F(TickerTest, AServiceThatThrowsOrLeavesDoesNotStopTheOthersAndAGoneOneIsNotCalled) {
    Service thrower, leaver, late;
    int calls = 0;
    auto gone = std::make_unique<Service>();
    Ticker::instance().subscribe(thrower, [] { throw std::runtime_error("service failed"); });
    Ticker::instance().subscribe(leaver, [&] {
        ++calls;
        Ticker::instance().unsubscribe(leaver);
        Ticker::instance().subscribe(late, [&] { calls += 100; });
    });
    Ticker::instance().subscribe(*gone, [&] { calls += 10; });
    gone.reset();
    EXPECT_THROW(Ticker::instance().tick(), std::runtime_error);
    EXPECT_EQ(calls, 1) << "the leaver ran once; the late one waits a tick; the gone one never";
    EXPECT_FALSE(Ticker::instance().subscribed(leaver));
    Ticker::instance().unsubscribe(thrower);
    Ticker::instance().tick();
    EXPECT_EQ(calls, 101);
    Ticker::instance().unsubscribe(late);
}
