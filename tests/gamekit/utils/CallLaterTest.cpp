#include "gamekit/utils/CallLater.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/Trackable.hpp"

namespace fp {
namespace {

std::vector<std::string>* freeLog = nullptr;
void freeRoutine(std::string what) {
    freeLog->push_back("free " + what);
}

struct Worker : runtime::Trackable {
    std::vector<std::string> log;
    CallLater* later = nullptr;
    void setup(int n, std::string s) { log.push_back("setup " + std::to_string(n) + s); }
    void other() { log.push_back("other"); }
    void step(int n) { log.push_back("step " + std::to_string(n)); }
    void again() {
        log.push_back("again");
        later->callLater(this, &Worker::other);
    }
    void fail() { throw std::runtime_error("routine failed"); }
};

class CallLaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Clock::instance().useVirtual(0);
        freeLog = &worker.log;
        worker.later = &later;
    }
    void tick() { runtime::Ticker::instance().step(); }

    CallLater later;
    Worker worker;
};

TEST_F(CallLaterTest, MergedCallsRunOnceOnTheNextTickWithTheLatestArguments) {
    later.callLater(&worker, &Worker::setup, 1, "a");
    later.callLater(&worker, &Worker::setup, 2, "b");
    later.callLater(&worker, &Worker::setup, 3, "c");
    later.callLater(&worker, &Worker::other);
    later.callLater(freeRoutine, std::string("x"));
    EXPECT_TRUE(worker.log.empty()) << "nothing runs before the tick";
    tick();
    std::sort(worker.log.begin(), worker.log.end());
    EXPECT_EQ(worker.log, (std::vector<std::string>{"free x", "other", "setup 3c"}));
    tick();
    EXPECT_EQ(worker.log.size(), 3u) << "a merged call runs once";
}

TEST_F(CallLaterTest, OneObjectsRoutineIsNotAnothersRoutine) {
    Worker second;
    later.callLater(&worker, &Worker::step, 1);
    later.callLater(&second, &Worker::step, 2);
    tick();
    EXPECT_EQ(worker.log, (std::vector<std::string>{"step 1"}));
    EXPECT_EQ(second.log, (std::vector<std::string>{"step 2"}));
}

TEST_F(CallLaterTest, QueuedCallsRunOnePerTickInOrder) {
    later.pushCallLater(&worker, &Worker::step, 1);
    later.pushCallLater(&worker, &Worker::step, 2);
    later.pushCallLater(&worker, &Worker::step, 1);
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_EQ(worker.log.size(), static_cast<size_t>(i + 1)) << "after tick " << i + 1;
    }
    EXPECT_EQ(worker.log, (std::vector<std::string>{"step 1", "step 2", "step 1"}));
}

TEST_F(CallLaterTest, PushIsExecuteRunsQueuedCallsAtOnceButStillDefersMergedOnes) {
    CallLater eager(true);
    eager.pushCallLater(&worker, &Worker::step, 7);
    EXPECT_EQ(worker.log, (std::vector<std::string>{"step 7"}));
    EXPECT_FALSE(eager.subscribed());
    eager.callLater(&worker, &Worker::other);
    EXPECT_EQ(worker.log.size(), 1u);
    tick();
    EXPECT_EQ(worker.log.back(), "other");
}

TEST_F(CallLaterTest, TheSubscriptionEndsAfterTheLastPendingRoutine) {
    later.callLater(&worker, &Worker::other);
    later.pushCallLater(&worker, &Worker::step, 1);
    later.pushCallLater(&worker, &Worker::step, 2);
    EXPECT_TRUE(later.subscribed());
    tick();
    EXPECT_TRUE(later.subscribed()) << "one queued call is left";
    tick();
    EXPECT_FALSE(later.subscribed());
    EXPECT_EQ(CallLater::instance().pushIsExecute(), false);
    EXPECT_EQ(&CallLater::instance(), &CallLater::instance());
}

TEST_F(CallLaterTest, ARoutineThatDefersItselfAgainRunsOnALaterTick) {
    later.callLater(&worker, &Worker::again);
    tick();
    EXPECT_EQ(worker.log, (std::vector<std::string>{"again"}));
    tick();
    EXPECT_EQ(worker.log, (std::vector<std::string>{"again", "other"}));
    EXPECT_FALSE(later.subscribed());
}

TEST_F(CallLaterTest, ClearingDropsPendingWorkAndTheNextTickUnsubscribes) {
    later.callLater(&worker, &Worker::other);
    later.pushCallLater(&worker, &Worker::step, 1);
    later.clearCallLater();
    later.clearCallLaterStack();
    EXPECT_TRUE(later.subscribed());
    tick();
    EXPECT_TRUE(worker.log.empty());
    EXPECT_FALSE(later.subscribed());
}

TEST_F(CallLaterTest, AGoneOwnerIsNotCalled) {
    auto gone = std::make_unique<Worker>();
    later.callLater(gone.get(), &Worker::other);
    later.pushCallLater(gone.get(), &Worker::other);
    gone.reset();
    EXPECT_NO_THROW(tick());
    EXPECT_NO_THROW(tick());
    EXPECT_FALSE(later.subscribed());
}

TEST_F(CallLaterTest, AnErrorEndsTheTicksWorkAndTheRestRunsOnTheNext) {
    later.callLater(&worker, &Worker::fail);
    later.callLater(&worker, &Worker::other);
    later.pushCallLater(&worker, &Worker::step, 1);
    // Either order of the two merged calls is allowed; the failing one fails on one tick.
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        try {
            tick();
        } catch (const std::runtime_error&) {
            ++failures;
        }
    }
    EXPECT_EQ(failures, 1);
    EXPECT_NE(std::find(worker.log.begin(), worker.log.end(), "other"), worker.log.end());
    EXPECT_NE(std::find(worker.log.begin(), worker.log.end(), "step 1"), worker.log.end());
    EXPECT_FALSE(later.subscribed());
}

}  // namespace
}  // namespace fp
