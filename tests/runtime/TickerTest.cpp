#include "runtime/Ticker.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/MovieClip.hpp"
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

// What keeps the ticks coming: each thing that runs every tick asks for the next one, a
// timer for its due time, and nothing for none at all.
TEST_F(TickerTest, NextDueTellsWhenATickHasSomethingToDo) {
    auto& ticker = Ticker::instance();
    const double inf = std::numeric_limits<double>::infinity();
    Clock::instance().advance(1000);
    EXPECT_EQ(ticker.nextDueMs(1000), inf) << "nothing waits";

    auto delay = Scheduler::instance().after(500, [] {});
    EXPECT_EQ(ticker.nextDueMs(1000), 1500);
    EXPECT_EQ(ticker.nextDueMs(1600), 1600) << "an overdue one is due now";
    delay.cancel();
    EXPECT_EQ(ticker.nextDueMs(1000), inf);

    auto sprite = std::make_shared<Sprite>();
    const auto listener = sprite->addEventListener(Event::ENTER_FRAME, [](Event&) {});
    EXPECT_EQ(ticker.nextDueMs(1000), 1000) << "a frame listener";
    sprite->removeEventListener(listener);
    EXPECT_EQ(ticker.nextDueMs(1000), inf);

    auto tween = TweenManager::instance().to(sprite, 0.1, TweenTargets{.alpha = 0.0});
    EXPECT_EQ(ticker.nextDueMs(1000), 1000) << "a tween";
    ticker.steps(4);
    EXPECT_EQ(ticker.nextDueMs(Clock::instance().nowMs()), inf) << "the tween is over";

    Service service;
    ticker.subscribe(service, [] {});
    EXPECT_EQ(ticker.nextDueMs(2000), 2000) << "a service";
    ticker.unsubscribe(service);
    EXPECT_EQ(ticker.nextDueMs(2000), inf);
}

TEST_F(TickerTest, OnlyAClipThatMovesAtTheNextTickAsksForIt) {
    auto& ticker = Ticker::instance();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int frames;
        bool stop;
        bool started;
        double due;
    } cases[] = {
        {"playing through two frames", 2, false, true, 0},
        {"stopped", 2, true, true, inf},
        {"playing a single frame", 1, false, true, inf},
        {"still to arrive on its first frame", 1, true, false, 0},
    };
    for (const auto& c : cases) {
        auto clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(c.frames);
        ClipPlayer::instance().enroll(*clip);
        if (c.started) ticker.tick();
        if (c.stop) clip->stop();
        EXPECT_EQ(ticker.nextDueMs(0), c.due) << c.what;
        ClipPlayer::instance().clear();
    }
}
