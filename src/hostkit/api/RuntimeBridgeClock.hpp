#pragma once
// The process-wide bridge's clock. Stand-in until it reads the runtime's clock and timers:
// time since the first reading, and no repeating task, so only the bridge's first-use
// try can find the host.

#include <chrono>

#include "hostkit/api/BridgeClock.hpp"

namespace fp {

class RuntimeBridgeClock : public BridgeClock {
public:
    double nowMs() const override {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now() - start_).count();
    }
    std::function<void()> startRepeating(double, int, std::function<void()>) override {
        return [] {};
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace fp
