#pragma once
// Runs what is due on the clock: timer ticks and one-shot delays. The ticker calls
// runDue() once per tick (after the per-frame listeners); due items run in the order of
// their due times, then of their scheduling, each at most once per tick. Something
// scheduled while due items run is looked at from the next tick on. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/DelayHandle.hpp"
#include "runtime/OwnerRef.hpp"

namespace fp::runtime {

class Scheduler {
public:
    // The frame loop's own (Ticker owns it).
    static Scheduler& instance();

    // Runs `fn` once, `ms` milliseconds from now on the clock (at the first tick at or after
    // that moment). The handle cancels it.
    DelayHandle after(double ms, std::function<void()> fn);
    // The same, calling a member of `owner`, held weakly: a gone owner is not called.
    template <class O, class F>
    requires std::is_member_function_pointer_v<F> DelayHandle after(double ms, O* owner, F fn) {
        return schedule(ms, OwnerRef::weak(owner), [owner, fn] { (owner->*fn)(); });
    }

    void runDue(double nowMs);
    // Cancels everything (tests).
    void clear();
    std::size_t pendingCount() const;
    // When the earliest item that is still to run is due; infinity when none is.
    double nextDueMs() const;

    // Low level, used by Timer: one task object that can be moved to a new due time.
    struct Task {
        double at = 0;
        std::uint64_t seq = 0;
        std::function<void()> run;
        OwnerRef owner;
        bool hasOwner = false;
        bool repeating = false;  // stays scheduled after running; run() moves `at`
        bool cancelled = false;
        std::shared_ptr<const void> hold;           // keeps a running timer alive
        std::shared_ptr<DelayHandle::State> delay;  // the handle of a one-shot delay

        bool dropped() const { return cancelled || (delay && delay->cancelled); }
    };
    std::shared_ptr<Task> add(double at, std::function<void()> run, bool repeating);
    // Gives a task a new due time, counted in scheduling order as if new.
    void reschedule(Task& task, double at);

private:
    DelayHandle schedule(double ms, OwnerRef owner, std::function<void()> fn);

    std::vector<std::shared_ptr<Task>> tasks_;
    std::vector<std::shared_ptr<Task>> due_;  // reused each tick
    std::uint64_t seq_ = 0;
    bool running_ = false;
};

}  // namespace fp::runtime
