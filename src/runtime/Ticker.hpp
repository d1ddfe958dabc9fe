#pragma once
// The program's heartbeat. One tick, at the frame rate, runs in this order:
//   1. every playing clip advances one frame and runs that frame's script (ClipPlayer);
//   2. ENTER_FRAME listeners (FrameBroadcaster);
//   3. timers and delays that are due on the clock (Scheduler);
//   4. tweens step (TweenManager);
// after which the frame may be drawn. Pointer events are handled between ticks.
// The main loop (or a test, or the automation driver) calls tick(). UI thread only.

#include <cstdint>

namespace fp::runtime {

class Ticker {
public:
    static Ticker& instance();

    static constexpr double kDefaultFrameRate = 30;

    // Runs one tick at the clock's current time.
    void tick();
    // Test and automation helper: on the virtual clock, moves time on by one frame
    // interval, then ticks. On the real clock it only ticks.
    void step();
    // Steps `n` times.
    void steps(int n);

    double frameRate() const { return frameRate_; }
    // Values that are not positive and finite are ignored.
    void setFrameRate(double fps);
    double frameIntervalMs() const { return 1000.0 / frameRate_; }
    std::uint64_t tickCount() const { return ticks_; }

private:
    Ticker() = default;

    double frameRate_ = kDefaultFrameRate;
    std::uint64_t ticks_ = 0;
};

}  // namespace fp::runtime
