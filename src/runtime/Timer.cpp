#include "runtime/Timer.hpp"

#include <cmath>

#include "runtime/Clock.hpp"
#include "runtime/TimerEvent.hpp"

namespace fp::runtime {

namespace {
double sanitizeDelay(double ms) {
    return std::isfinite(ms) && ms > 0 ? ms : 0;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount)
    : delayMs_(sanitizeDelay(delayMs)), repeatCount_(repeatCount < 0 ? 0 : repeatCount) {}

Timer::~Timer() {
    if (task_) task_->cancelled = true;
}

void Timer::setDelay(double ms) {
    delayMs_ = sanitizeDelay(ms);
}

void Timer::start() {
    if (running_) return;
    if (repeatCount_ > 0 && count_ >= repeatCount_) count_ = 0;
    running_ = true;
    double at = Clock::instance().nowMs() + delayMs_;
    if (!task_) {
        task_ = Scheduler::instance().add(
            at, [this] { fire(); }, true);
    } else {
        Scheduler::instance().reschedule(*task_, at);
    }
    task_->cancelled = false;
    task_->hold = weak_from_this().lock();
}

void Timer::unschedule() {
    if (!task_) return;
    task_->cancelled = true;
    task_->hold.reset();
    task_.reset();
}

void Timer::stop() {
    running_ = false;
    unschedule();
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::fire() {
    if (!running_ || !task_) return;
    // Keep this timer alive through its own listeners, which may drop the last reference.
    auto self = weak_from_this().lock();
    ++count_;
    Scheduler::instance().reschedule(*task_, task_->at + delayMs_);
    bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (last) stop();
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (last) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace fp::runtime
