#pragma once
// What the host bridge needs of time: the current time and one repeating task (its detection
// timer). The process-wide bridge runs on the runtime's clock and timers; tests hand in a
// virtual one.

#include <functional>

namespace fp {

class BridgeClock {
public:
    virtual ~BridgeClock() = default;

    // Milliseconds since program start.
    virtual double nowMs() const = 0;

    // Calls `tick` every `periodMs`, at most `repeatCount` times, on the UI thread. The
    // returned routine stops it; calling it from inside `tick` is allowed, and so is
    // calling it after the task ended by itself.
    virtual std::function<void()> startRepeating(double periodMs, int repeatCount,
                                                 std::function<void()> tick) = 0;
};

}  // namespace fp
