#include "runtime/Ticker.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/Clock.hpp"
#include "runtime/Trackable.hpp"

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
    std::exception_ptr first;
    auto phase = [&first](auto&& run) {
        try {
            run();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    phase([&] { clips_.advance(ticks_); });
    phase([&] { frames_.broadcast(); });
    phase([&] { runServices(); });
    phase([&] { scheduler_.runDue(Clock::instance().nowMs()); });
    phase([&] { tweens_.step(Clock::instance().nowMs()); });
    if (first) std::rethrow_exception(first);
}

void Ticker::step() {
    Clock::instance().advance(frameIntervalMs());
    tick();
}

void Ticker::steps(int n) {
    for (int i = 0; i < n; ++i) step();
}

double Ticker::nextDueMs(double nowMs) const {
    const bool everyTick =
        clips_.anyMoving() || frames_.anyListening() || tweens_.activeCount() > 0 ||
        std::any_of(services_.begin(), services_.end(),
                    [](const Service& s) { return !s.life.expired(); });
    return everyTick ? nowMs : std::max(nowMs, scheduler_.nextDueMs());
}

void Ticker::subscribe(const Trackable& service, std::function<void()> onTick) {
    auto same = std::find_if(services_.begin(), services_.end(),
                             [&](const Service& s) { return s.key == &service; });
    if (same != services_.end() && !same->life.expired()) {
        same->onTick = std::move(onTick);
        return;
    }
    if (same != services_.end()) services_.erase(same);  // a gone one at the same address
    services_.push_back({&service, service.lifeToken(), std::move(onTick)});
}

void Ticker::unsubscribe(const Trackable& service) {
    std::erase_if(services_, [&](const Service& s) { return s.key == &service; });
}

bool Ticker::subscribed(const Trackable& service) const {
    return std::any_of(services_.begin(), services_.end(), [&](const Service& s) {
        return s.key == &service && !s.life.expired();
    });
}

void Ticker::runServices() {
    std::erase_if(services_, [](const Service& s) { return s.life.expired(); });
    // Walk a copy: a service may unsubscribe itself or another while it runs.
    pass_.assign(services_.begin(), services_.end());
    struct Reset {
        std::vector<Service>& pass;
        ~Reset() { pass.clear(); }
    } reset{pass_};
    std::exception_ptr first;
    for (const auto& s : pass_) {
        auto life = s.life.lock();
        if (!life || !subscribed(*s.key)) continue;
        try {
            s.onTick();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace fp::runtime
