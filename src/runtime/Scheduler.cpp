#include "runtime/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Clock.hpp"
#include "runtime/Ticker.hpp"

namespace fp::runtime {

Scheduler& Scheduler::instance() {
    return Ticker::instance().scheduler();
}

std::shared_ptr<Scheduler::Task> Scheduler::add(double at, std::function<void()> run,
                                                bool repeating) {
    auto t = std::make_shared<Task>();
    t->at = at;
    t->seq = ++seq_;
    t->run = std::move(run);
    t->repeating = repeating;
    tasks_.push_back(t);
    return t;
}

void Scheduler::reschedule(Task& task, double at) {
    task.at = at;
    task.seq = ++seq_;
}

DelayHandle Scheduler::after(double ms, std::function<void()> fn) {
    return schedule(ms, OwnerRef{}, std::move(fn));
}

DelayHandle Scheduler::schedule(double ms, OwnerRef owner, std::function<void()> fn) {
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    auto state = std::make_shared<DelayHandle::State>();
    bool hasOwner = owner.key() != nullptr;
    auto task = add(Clock::instance().nowMs() + ms, nullptr, false);
    task->owner = std::move(owner);
    task->hasOwner = hasOwner;
    task->delay = state;
    task->run = [state, fn = std::move(fn)] {
        state->done = true;
        fn();
    };
    return DelayHandle(state);
}

void Scheduler::runDue(double nowMs) {
    if (running_) return;
    running_ = true;
    struct Reset {
        Scheduler* self;
        ~Reset() {
            self->due_.clear();
            self->running_ = false;
        }
    } reset{this};
    for (const auto& t : tasks_) {
        if (!t->dropped() && t->at <= nowMs) due_.push_back(t);
    }
    std::sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) {
        return a->at != b->at ? a->at < b->at : a->seq < b->seq;
    });
    for (const auto& t : due_) {
        if (t->dropped() || t->at > nowMs) continue;  // changed by an earlier item
        if (!t->repeating) t->cancelled = true;       // one-shot: done once it starts
        std::shared_ptr<const void> guard;
        if (t->hasOwner) {
            guard = t->owner.lock();
            if (!guard) {
                t->cancelled = true;
                continue;
            }
        }
        t->run();  // `due_` keeps the task, and so its function, alive while it runs
    }
    std::erase_if(tasks_, [](const auto& t) {
        if (!t->dropped()) return false;
        t->hold.reset();
        return true;
    });
}

void Scheduler::clear() {
    for (auto& t : tasks_) {
        t->cancelled = true;
        t->hold.reset();  // a running timer and its task hold each other
    }
    tasks_.clear();
}

std::size_t Scheduler::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->dropped(); }));
}

double Scheduler::nextDueMs() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& t : tasks_)
        if (!t->dropped()) next = std::min(next, t->at);
    return next;
}

}  // namespace fp::runtime
