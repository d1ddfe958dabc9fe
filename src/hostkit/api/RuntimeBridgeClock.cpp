#include "hostkit/api/RuntimeBridgeClock.hpp"

#include <memory>

#include "runtime/Clock.hpp"
#include "runtime/Timer.hpp"
#include "runtime/TimerEvent.hpp"

namespace fp {

double RuntimeBridgeClock::nowMs() const {
    return runtime::Clock::instance().nowMs();
}

std::function<void()> RuntimeBridgeClock::startRepeating(double periodMs, int repeatCount,
                                                         std::function<void()> tick) {
    auto timer = std::make_shared<runtime::Timer>(periodMs, repeatCount);
    timer->addEventListener(runtime::TimerEvent::TIMER,
                            [tick = std::move(tick)](runtime::Event&) { tick(); });
    timer->start();
    // A running timer keeps itself alive; once stopped or done it goes, and so does `tick`.
    std::weak_ptr<runtime::Timer> weak = timer;
    return [weak] {
        if (auto t = weak.lock()) t->stop();
    };
}

}  // namespace fp
