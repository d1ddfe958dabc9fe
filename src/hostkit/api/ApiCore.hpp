#pragma once
// The host bridge's state machine: detecting the host's function in the shared slot,
// the handshake, ready callbacks, the queue of commands that may wait, and the observers
// of every command the game sends. `API` is the process-wide face of one ApiCore.
//
// States: not started -> detecting (first use) -> ready (function found) or given up
// (100th tick without one). UI thread only; the host function is called synchronously and
// its errors reach whoever made the call. Observers' errors are swallowed.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Value.hpp"

namespace fp {

class BridgeClock;

class ApiCore {
public:
    // Callbacks are compared by identity: the same shared routine registers once.
    using ReadyCallback = std::shared_ptr<const std::function<void()>>;
    using CallObserver = std::shared_ptr<const std::function<void(const std::string&)>>;

    static constexpr const char* SLOT_NAME = "__orvel_api__";
    static constexpr const char* VERSION = "3.2";
    static constexpr const char* HANDSHAKE = "QUORREL_API_INIT";
    static constexpr double DETECTION_PERIOD_MS = 100;
    static constexpr int DETECTION_TICKS = 100;

    explicit ApiCore(std::shared_ptr<BridgeClock> clock);
    ~ApiCore();
    ApiCore(const ApiCore&) = delete;
    ApiCore& operator=(const ApiCore&) = delete;

    // Ready: runs `callback` at once. Not ready: keeps it (once) until the host is found;
    // once detection gave up, drops it.
    void registerAPIReadyCallback(const ReadyCallback& callback);
    // Ready: sends at once, result ignored. Not ready: queues, until detection gives up (then
    // the queue is dropped and nothing more is queued). Observers are told either way.
    void addAPICall(const std::string& command, const runtime::Value& payload = {});
    // Ready: sends, tells observers and returns the host's result. Not ready: none, and the
    // call is dropped for good.
    runtime::Value apiCall(const std::string& command, const runtime::Value& payload = {});
    void addAPICallHandler(const CallObserver& observer);
    void removeAPICallHandler(const CallObserver& observer);
    bool isReady();

    // Milliseconds since program start on the bridge's clock.
    double nowMs() const;
    // True once detection has ended without finding the host.
    bool gaveUp() const { return started_ && !ready() && !stopTimer_; }
    // What waits for the host: ready callbacks and queued calls (tests).
    std::size_t waitingForHost() const {
        return (readyCallbacks_ ? readyCallbacks_->size() : 0) +
               (queuedCalls_ ? queuedCalls_->size() : 0);
    }

private:
    using QueuedCall = std::pair<std::string, runtime::Value>;

    bool ready() const { return hostFunction_.isCallback(); }
    void startOnce();
    void detect();
    void onDetectionTick();
    runtime::Value send(const std::string& command, const runtime::Value& payload) const;
    void tellObservers(const std::string& command);

    std::shared_ptr<BridgeClock> clock_;
    bool started_ = false;
    int ticks_ = 0;
    runtime::Value hostFunction_;
    std::function<void()> stopTimer_;  // set while the detection timer runs
    std::optional<std::vector<ReadyCallback>> readyCallbacks_;
    std::optional<std::vector<QueuedCall>> queuedCalls_;
    std::vector<CallObserver> observers_;
};

}  // namespace fp
