#pragma once
// The game's only way to the host framework: a class-wide bridge that starts itself on first
// use, looks for the host's function in the shared slot `__orvel_api__` every 100 ms for at
// most 100 ticks, queues commands that may wait and drops queries that cannot.
// UI thread only. See ApiCore for the states.

#include <memory>
#include <string>

#include "hostkit/api/API_internal.hpp"
#include "hostkit/api/ApiCore.hpp"
#include "runtime/Value.hpp"

namespace fp {

class API {
public:
    using ReadyCallback = ApiCore::ReadyCallback;
    using CallObserver = ApiCore::CallObserver;

    API() = delete;

    // Runs `callback` once the host is there: at once when ready, else at detection (a
    // callback already waiting is not added again).
    static void registerAPIReadyCallback(const ReadyCallback& callback);
    static bool isReady();
    static std::string version() { return ApiCore::VERSION; }

    // Observers are told the name of every command the game sends or queues (not the
    // handshake, not the replay). Errors they raise are ignored.
    static void addAPICallHandler(API_internal::Key, const CallObserver& observer);
    static void removeAPICallHandler(API_internal::Key, const CallObserver& observer);

private:
    friend class HostCommands;  // the command wrappers send through it
    friend class AdAPI;         // the throttle reads the bridge's clock
    friend class API_internal;

    static void addAPICall(const std::string& command, const runtime::Value& payload = {});
    static runtime::Value apiCall(const std::string& command, const runtime::Value& payload = {});
    static double nowMs();

    static ApiCore& core();
    static std::shared_ptr<ApiCore>& coreSlot();
};

}  // namespace fp
