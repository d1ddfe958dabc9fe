#pragma once
// A repeating timer on the clock. Every `delayMs` while running it counts one and sends
// TimerEvent::TIMER; with a repeat limit (repeatCount > 0) it stops after that many and
// then sends TimerEvent::TIMER_COMPLETE. No limit (0) runs until stopped. A timer fires at
// most once per tick; late ticks catch up one per tick.
//
// While running, a shared-owned timer is kept alive by the scheduler, so one can start a
// timer and let go of it; stop() or completion ends that. UI thread only.

#include <memory>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Scheduler.hpp"

namespace fp::runtime {

class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Starts counting from now; no effect while running. A completed timer starts over.
    void start();
    // Stops; the count is kept.
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return count_; }
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n < 0 ? 0 : n; }
    double delay() const { return delayMs_; }
    // A new delay counts from the next start (or the next tick of a running timer).
    void setDelay(double ms);

private:
    void fire();
    void unschedule();

    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    std::shared_ptr<Scheduler::Task> task_;
};

}  // namespace fp::runtime
