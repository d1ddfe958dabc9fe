#pragma once
// The program's heartbeat: the one frame loop, which owns the phases of a tick. One tick,
// at the frame rate, runs in this order:
//   1. every playing clip advances one frame and runs that frame's script (clips());
//   2. ENTER_FRAME listeners (frames()), then the subscribed services, in the order they
//      subscribed (deferred calls, fetch deliveries: code that is not on the display list);
//   3. timers and delays that are due on the clock (scheduler());
//   4. tweens step (tweens());
// after which the frame may be drawn. Pointer events are handled between ticks.
// An error raised in one phase (or by one service) does not skip the later phases (or the
// other services) of that tick: everything runs, then the first error is raised again
// from tick().
// The main loop (or a test, or the automation driver) calls tick(). UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/ClipPlayer.hpp"
#include "runtime/FrameBroadcaster.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::runtime {

class Trackable;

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

    // Calls `onTick` every tick (phase 2) until `service` unsubscribes or is destroyed.
    // Subscribing again replaces the routine and keeps the place. A service that
    // subscribes during the services' turn is first called on the next tick.
    void subscribe(const Trackable& service, std::function<void()> onTick);
    void unsubscribe(const Trackable& service);
    bool subscribed(const Trackable& service) const;

    // When the next tick can do something, on the clock: `nowMs` while anything runs every
    // tick (a clip that moves, an ENTER_FRAME listener, a subscribed service, a tween), else
    // when the earliest timer or delay is due, else infinity. A loop may leave out the ticks
    // before then: they would change nothing. Input or a call from outside can bring it
    // forward, so ask again after them.
    double nextDueMs(double nowMs) const;

    ClipPlayer& clips() { return clips_; }
    FrameBroadcaster& frames() { return frames_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }

private:
    struct Service {
        const Trackable* key;
        std::weak_ptr<const void> life;
        std::function<void()> onTick;
    };

    Ticker() = default;
    void runServices();

    double frameRate_ = kDefaultFrameRate;
    std::uint64_t ticks_ = 0;
    // Declared in tick order; destroyed in reverse, tweens (which hold objects) first.
    ClipPlayer clips_;
    FrameBroadcaster frames_;
    Scheduler scheduler_;
    TweenManager tweens_;
    std::vector<Service> services_;
    std::vector<Service> pass_;  // reused each tick
};

}  // namespace fp::runtime
