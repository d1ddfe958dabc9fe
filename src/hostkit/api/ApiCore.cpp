#include "hostkit/api/ApiCore.hpp"

#include <algorithm>

#include "hostkit/api/BridgeClock.hpp"
#include "runtime/GlobalSlots.hpp"

namespace fp {

using runtime::Value;

ApiCore::ApiCore(std::shared_ptr<BridgeClock> clock) : clock_(std::move(clock)) {}

ApiCore::~ApiCore() {
    if (stopTimer_) stopTimer_();
}

double ApiCore::nowMs() const {
    return clock_ ? clock_->nowMs() : 0;
}

void ApiCore::startOnce() {
    if (started_) return;
    started_ = true;
    if (clock_) {
        stopTimer_ = clock_->startRepeating(DETECTION_PERIOD_MS, DETECTION_TICKS,
                                            [this] { onDetectionTick(); });
    }
    detect();
}

void ApiCore::onDetectionTick() {
    ++ticks_;
    detect();
    // The timer ends by itself after its last tick; forget it so `gaveUp` can tell. What
    // waited for the host can never be sent now.
    if (!ready() && ticks_ >= DETECTION_TICKS) {
        stopTimer_ = nullptr;
        readyCallbacks_.reset();
        queuedCalls_.reset();
    }
}

void ApiCore::detect() {
    if (ready()) return;
    Value found = runtime::GlobalSlots::get(SLOT_NAME);
    if (!found.isCallback()) return;

    if (stopTimer_) {
        auto stop = std::move(stopTimer_);
        stopTimer_ = nullptr;
        stop();
    }
    hostFunction_ = std::move(found);
    send(HANDSHAKE, Value{}.set("version", VERSION));

    // Taken out before running: what these routines send goes to the host at once.
    if (readyCallbacks_) {
        auto callbacks = std::move(*readyCallbacks_);
        readyCallbacks_.reset();
        for (const auto& callback : callbacks) (*callback)();
    }
    if (queuedCalls_) {
        auto calls = std::move(*queuedCalls_);
        queuedCalls_.reset();
        for (const auto& [command, payload] : calls) send(command, payload);
    }
}

Value ApiCore::send(const std::string& command, const Value& payload) const {
    // No payload at all travels as a call with the command alone.
    if (payload.isNone()) return hostFunction_.call({Value{command}});
    return hostFunction_.call({Value{command}, payload});
}

void ApiCore::registerAPIReadyCallback(const ReadyCallback& callback) {
    startOnce();
    if (!callback || !*callback) return;
    if (ready()) {
        (*callback)();
        return;
    }
    if (gaveUp()) return;
    if (!readyCallbacks_) readyCallbacks_.emplace();
    auto& list = *readyCallbacks_;
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void ApiCore::addAPICall(const std::string& command, const Value& payload) {
    startOnce();
    if (ready()) {
        send(command, payload);
    } else if (!gaveUp()) {  // kept for the host only while it may still come
        if (!queuedCalls_) queuedCalls_.emplace();
        queuedCalls_->emplace_back(command, payload);
    }
    tellObservers(command);
}

Value ApiCore::apiCall(const std::string& command, const Value& payload) {
    startOnce();
    if (!ready()) return Value{};
    Value result = send(command, payload);
    tellObservers(command);
    return result;
}

void ApiCore::addAPICallHandler(const CallObserver& observer) {
    startOnce();
    if (!observer || !*observer) return;
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void ApiCore::removeAPICallHandler(const CallObserver& observer) {
    startOnce();
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it != observers_.end()) observers_.erase(it);
}

bool ApiCore::isReady() {
    startOnce();
    return ready();
}

void ApiCore::tellObservers(const std::string& command) {
    // Everyone registered now is told once, even if removed by an earlier observer.
    const auto observers = observers_;
    for (const auto& observer : observers) {
        try {
            (*observer)(command);
        } catch (...) {
        }
    }
}

}  // namespace fp
