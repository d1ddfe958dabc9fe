#include "runtime/Ticker.hpp"

#include <cmath>

#include "runtime/ClipPlayer.hpp"
#include "runtime/Clock.hpp"
#include "runtime/FrameBroadcaster.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::runtime {

Ticker& Ticker::instance() {
    static Ticker ticker;
    return ticker;
}

void Ticker::setFrameRate(double fps) {
    if (std::isfinite(fps) && fps > 0) frameRate_ = fps;
}

void Ticker::tick() {
    ++ticks_;
    ClipPlayer::instance().advance(ticks_);
    FrameBroadcaster::instance().broadcast();
    Scheduler::instance().runDue(Clock::instance().nowMs());
    TweenManager::instance().step(Clock::instance().nowMs());
}

void Ticker::step() {
    Clock::instance().advance(frameIntervalMs());
    tick();
}

void Ticker::steps(int n) {
    for (int i = 0; i < n; ++i) step();
}

}  // namespace fp::runtime
