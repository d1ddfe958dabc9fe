#pragma once
// The one clock the whole program reads: milliseconds since program start. Real time in
// play; virtual time, moved only by advance(), in tests and automation. Timers, delays and
// tweens read nothing else. UI thread only.

#include <chrono>

namespace fp::runtime {

class Clock {
public:
    static Clock& instance();

    // Milliseconds since start (real) or the virtual time reached so far.
    double nowMs() const;
    // Whole milliseconds, as scripts read the time.
    long long millis() const { return static_cast<long long>(nowMs()); }

    // Switches to virtual time, starting at `startMs`.
    void useVirtual(double startMs = 0);
    // Switches to real time; it continues from the current reading, never going back.
    void useReal();
    bool isVirtual() const { return virtual_; }
    // Moves virtual time on by `ms` (negative and non-finite amounts are ignored). Does
    // nothing on the real clock.
    void advance(double ms);

private:
    Clock();
    double realMs() const;

    std::chrono::steady_clock::time_point start_;
    bool virtual_ = false;
    double virtualMs_ = 0;
    double realOffset_ = 0;
};

}  // namespace fp::runtime
