#pragma once
// A bridge clock that moves only when a test advances it; repeating tasks fire at their
// exact due times, in order.

#include <functional>
#include <memory>
#include <vector>

#include "hostkit/api/BridgeClock.hpp"

namespace fp::test {

class VirtualBridgeClock : public BridgeClock {
public:
    double nowMs() const override { return now_; }

    std::function<void()> startRepeating(double periodMs, int repeatCount,
                                         std::function<void()> tick) override {
        auto task = std::make_shared<Task>(
            Task{periodMs, repeatCount, now_ + periodMs, std::move(tick), true});
        tasks_.push_back(task);
        std::weak_ptr<Task> weak = task;
        return [weak] {
            if (auto t = weak.lock()) t->running = false;
        };
    }

    // Moves time on by `ms`, firing every tick that falls due on the way.
    void advance(double ms) {
        const double end = now_ + ms;
        for (;;) {
            std::shared_ptr<Task> next;
            for (const auto& t : tasks_) {
                if (t->running && t->due <= end && (!next || t->due < next->due)) next = t;
            }
            if (!next) break;
            now_ = next->due;
            next->due += next->period;
            if (--next->remaining <= 0) next->running = false;
            auto tick = next->tick;  // the task may be stopped from inside
            tick();
        }
        now_ = end;
    }

    int runningTasks() const {
        int n = 0;
        for (const auto& t : tasks_) n += t->running ? 1 : 0;
        return n;
    }

private:
    struct Task {
        double period;
        int remaining;
        double due;
        std::function<void()> tick;
        bool running;
    };
    double now_ = 0;
    std::vector<std::shared_ptr<Task>> tasks_;
};

}  // namespace fp::test
