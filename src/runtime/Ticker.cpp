#include "runtime/Ticker.hpp"

#include <cmath>

#include "runtime/Clock.hpp"
#include "runtime/FrameBroadcaster.hpp"
#include "runtime/Scheduler.hpp"

namespace fp::runtime {

Ticker& Ticker::instance() {
    static Ticker ticker;
    return ticker;
}

void Ticker::setFrameRate(double fps) {
    if (std::isfinite(fps) && fps > 0) frameRate_ = fps;
}

void Ticker::setPhaseHook(TickPhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)] = std::move(hook);
}

void Ticker::tick() {
    ++ticks_;
    if (hooks_[0]) hooks_[0]();
    FrameBroadcaster::instance().broadcast();
    Scheduler::instance().runDue(Clock::instance().nowMs());
    if (hooks_[3]) hooks_[3]();
}

void Ticker::step() {
    Clock::instance().advance(frameIntervalMs());
    tick();
}

void Ticker::steps(int n) {
    for (int i = 0; i < n; ++i) step();
}

}  // namespace fp::runtime
