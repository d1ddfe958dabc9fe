#pragma once
// The process-wide bridge's clock: the runtime's clock, and a runtime Timer as its
// detection timer (so detection tries run in the timer phase of a tick).

#include "hostkit/api/BridgeClock.hpp"

namespace fp {

class RuntimeBridgeClock : public BridgeClock {
public:
    double nowMs() const override;
    std::function<void()> startRepeating(double periodMs, int repeatCount,
                                         std::function<void()> tick) override;
};

}  // namespace fp
