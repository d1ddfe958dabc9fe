#pragma once
// The kit's internal access group of the host bridge. Its operations (the bridge's command
// observers, the video ad commands) take a `Key`, and only members of the group can make
// one: a kit module joins by deriving from API_internal and calls `apiInternalKey()`.

#include <memory>

namespace fp {

class BridgeClock;

class API_internal {
public:
    class Key {
        friend class API_internal;
        Key() = default;
    };

protected:
    API_internal() = default;
    static Key apiInternalKey() { return Key{}; }

    // Replaces the process-wide bridge with a fresh one that has not started yet, running
    // on `clock`, and gives the ad values their start-of-run state. For tests and for the
    // automation harness, which need a clean run without a new process.
    static void resetBridge(std::shared_ptr<BridgeClock> clock);
};

}  // namespace fp
