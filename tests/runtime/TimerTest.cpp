#include "runtime/Timer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Sprite.hpp"
#include "runtime/TimerEvent.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

class TimerTest : public RuntimeFixture {
protected:
    // Moves the virtual clock on by `ms` and ticks once.
    static void at(double ms) {
        Clock::instance().advance(ms - Clock::instance().nowMs());
        Ticker::instance().tick();
    }
};

}  // namespace

TEST_F(TimerTest, RepeatLimitCountsTicksThenCompletesAndStops) {
    auto t = std::make_shared<Timer>(100, 3);
    std::vector<std::string> log;
    t->addEventListener(TimerEvent::TIMER,
                        [&](Event&) { log.push_back("tick" + std::to_string(t->currentCount())); });
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) {
        log.push_back(std::string("done") + (t->running() ? "-running" : ""));
    });
    t->start();
    at(99);
    EXPECT_TRUE(log.empty());
    for (double ms : {100, 200, 300, 400, 500}) at(ms);
    EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 3);
}

TEST_F(TimerTest, StopKeepsCountResetClearsItAndStartCountsFromNow) {
    auto t = std::make_shared<Timer>(100);
    int ticks = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t->start();
    at(100);
    t->stop();
    at(300);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t->currentCount(), 1);
    t->start();  // counts from 300
    at(350);
    EXPECT_EQ(ticks, 1);
    at(400);
    EXPECT_EQ(ticks, 2);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    EXPECT_FALSE(t->running());
    t->reset();
    t->start();  // a reset and restart delays the next tick by a full interval
    at(450);
    at(499);
    EXPECT_EQ(ticks, 2);
    at(500);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, RunningTimerLivesWithoutOtherReferencesUntilComplete) {
    struct Step : Trackable {
        int done = 0;
        void onEnd() { ++done; }
    } step;
    std::weak_ptr<Timer> watch;
    {
        auto t = std::make_shared<Timer>(1000, 1);
        t->addEventListener(TimerEvent::TIMER_COMPLETE, &step, &Step::onEnd);
        t->start();
        watch = t;
    }
    EXPECT_FALSE(watch.expired());
    at(1000);
    EXPECT_EQ(step.done, 1);
    EXPECT_TRUE(watch.expired()) << "a finished timer is let go";
}

TEST_F(TimerTest, FiresAtMostOncePerTickAndCatchesUp) {
    auto t = std::make_shared<Timer>(10);
    t->start();
    at(35);  // three intervals due, one tick
    EXPECT_EQ(t->currentCount(), 1);
    Ticker::instance().tick();
    Ticker::instance().tick();
    EXPECT_EQ(t->currentCount(), 3);
    Ticker::instance().tick();
    EXPECT_EQ(t->currentCount(), 3);
}

TEST_F(TimerTest, DelayRunsOnceCancelsAndSkipsAGoneOwner) {
    auto& s = Scheduler::instance();
    std::vector<std::string> log;
    auto first = s.after(100, [&] { log.push_back("first"); });
    auto cancelled = s.after(50, [&] { log.push_back("cancelled"); });
    s.after(100, [&] { log.push_back("second"); });
    struct Owner : Trackable {
        std::vector<std::string>* log;
        void run() { log->push_back("owner"); }
    };
    auto owner = std::make_unique<Owner>();
    owner->log = &log;
    s.after(10, owner.get(), &Owner::run);
    owner.reset();
    cancelled.cancel();
    EXPECT_TRUE(first.pending());
    EXPECT_FALSE(cancelled.pending());
    at(100);
    at(200);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(first.pending());
    EXPECT_EQ(s.pendingCount(), 0u);
}

TEST_F(TimerTest, DelayScheduledFromADelayRunsNoSoonerThanNextTick) {
    auto& s = Scheduler::instance();
    int runs = 0;
    s.after(0, [&] {
        ++runs;
        s.after(0, [&] { ++runs; });
    });
    Ticker::instance().tick();
    EXPECT_EQ(runs, 1);
    Ticker::instance().tick();
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerTest, TickRunsFrameListenersBeforeTimersAndDelays) {
    std::vector<std::string> log;
    auto clip = std::make_shared<Sprite>();
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { log.push_back("frame"); });
    auto t = std::make_shared<Timer>(0, 1);
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { log.push_back("timer"); });
    t->start();
    Scheduler::instance().after(0, [&] { log.push_back("delay"); });
    Ticker::instance().tick();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "timer", "delay"}));
}

TEST_F(TimerTest, EnterFrameReachesOffStageListenersAndStopsWhenRemoved) {
    auto off = std::make_shared<Sprite>();
    int frames = 0;
    ListenerId id = off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    off->addEventListener(
        Event::ENTER_FRAME, [&](Event&) {}, 0, true);
    Ticker::instance().steps(2);
    EXPECT_EQ(frames, 2);
    off->removeEventListener(id);
    Ticker::instance().step();
    EXPECT_EQ(frames, 2);
    EXPECT_NEAR(Clock::instance().nowMs(), 100, 1e-9) << "three steps of 1000/30 ms";
}

TEST_F(TimerTest, VirtualClockOnlyMovesWhenAdvanced) {
    auto& c = Clock::instance();
    c.useVirtual(500);
    EXPECT_EQ(c.millis(), 500);
    c.advance(-10);
    c.advance(25.5);
    EXPECT_DOUBLE_EQ(c.nowMs(), 525.5);
    c.useReal();
    EXPECT_GE(c.nowMs(), 525.5) << "real time never goes back behind virtual time";
    c.useVirtual(0);
}
