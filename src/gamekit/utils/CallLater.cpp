#include "gamekit/utils/CallLater.hpp"

#include <algorithm>

#include "runtime/Ticker.hpp"

namespace fp {

CallLater& CallLater::instance() {
    static CallLater shared;
    return shared;
}

void CallLater::subscribe() {
    runtime::Ticker::instance().subscribe(*this, [this] { onTick(); });
    subscribed_ = true;
}

void CallLater::defer(Routine routine, std::function<void()> call) {
    subscribe();
    auto same = std::find_if(laterFunMap_.begin(), laterFunMap_.end(),
                             [&](const Pending& p) { return p.routine.same(routine); });
    if (same != laterFunMap_.end()) {
        same->routine = std::move(routine);
        same->call = std::move(call);
        return;
    }
    laterFunMap_.push_back({std::move(routine), std::move(call), ++seq_});
}

void CallLater::push(Routine routine, std::function<void()> call) {
    Pending p{std::move(routine), std::move(call), ++seq_};
    if (pushIsExecute_) {
        run(p);
        return;
    }
    subscribe();
    callLaterStack_.push_back(std::move(p));
}

void CallLater::run(const Pending& p) {
    const bool owned = p.routine.owner.key() != nullptr;
    auto guard = p.routine.owner.lock();
    if (owned && !guard) return;  // its owner is gone
    p.call();
}

void CallLater::onTick() {
    // Merged calls deferred before this tick; those deferred while they run wait a tick.
    const std::uint64_t last = seq_;
    for (;;) {
        auto due = std::find_if(laterFunMap_.begin(), laterFunMap_.end(),
                                [&](const Pending& p) { return p.seq <= last; });
        if (due == laterFunMap_.end()) break;
        Pending p = std::move(*due);
        laterFunMap_.erase(due);
        run(p);
    }
    if (!callLaterStack_.empty()) {
        Pending p = std::move(callLaterStack_.front());
        callLaterStack_.pop_front();
        run(p);
    }
    if (callLaterStack_.empty() && laterFunMap_.empty()) {
        runtime::Ticker::instance().unsubscribe(*this);
        subscribed_ = false;
    }
}

void CallLater::clearCallLater() {
    laterFunMap_.clear();
}

void CallLater::clearCallLaterStack() {
    callLaterStack_.clear();
}

}  // namespace fp
