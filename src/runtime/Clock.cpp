#include "runtime/Clock.hpp"

#include <cmath>

namespace fp::runtime {

Clock& Clock::instance() {
    static Clock clock;
    return clock;
}

Clock::Clock() : start_(std::chrono::steady_clock::now()) {}

double Clock::realMs() const {
    auto d = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration<double, std::milli>(d).count() + realOffset_;
}

double Clock::nowMs() const {
    return virtual_ ? virtualMs_ : realMs();
}

void Clock::useVirtual(double startMs) {
    virtual_ = true;
    virtualMs_ = std::isfinite(startMs) ? startMs : 0;
}

void Clock::useReal() {
    if (!virtual_) return;
    double reached = virtualMs_;
    virtual_ = false;
    double real = realMs();
    if (real < reached) realOffset_ += reached - real;
}

void Clock::advance(double ms) {
    if (!virtual_ || !std::isfinite(ms) || ms < 0) return;
    virtualMs_ += ms;
}

}  // namespace fp::runtime
