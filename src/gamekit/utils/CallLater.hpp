#pragma once
// Runs routines on the next frame tick. `callLater` merges: a routine deferred again before
// the tick runs once, with the latest arguments. `pushCallLater` queues: one queued call runs
// per tick, in the order queued. A routine is a member function of an owner (held weakly: a
// routine whose owner is gone is dropped) or a plain function; the owner and the member
// together name it.
//
// Each CallLater object subscribes to the frame loop (runtime::Ticker) only while it has
// work.
// Errors raised by a routine are not caught: they end that tick's work, and what is still
// pending runs on the next tick. A routine deferred while the tick's routines run waits for
// the next tick. UI thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/MemberKey.hpp"
#include "runtime/OwnerRef.hpp"
#include "runtime/Trackable.hpp"

namespace fp {

class CallLater : public runtime::Trackable {
public:
    explicit CallLater(bool pushIsExecute = false) : pushIsExecute_(pushIsExecute) {}
    CallLater(const CallLater&) = delete;
    CallLater& operator=(const CallLater&) = delete;

    // The shared object, made on first use with pushIsExecute false.
    static CallLater& instance();

    // Runs owner->fn(args...) on the next tick with the arguments of the latest call.
    template <class O, class F, class... A>
    requires std::is_member_function_pointer_v<F>
    void callLater(O* owner, F fn, A&&... args) {
        defer(routineOf(runtime::OwnerRef::weak(owner), fn),
              bound(owner, fn, std::forward<A>(args)...));
    }
    template <class O, class F, class... A>
    requires std::is_member_function_pointer_v<F>
    void callLater(const std::shared_ptr<O>& owner, F fn, A&&... args) {
        defer(routineOf(runtime::OwnerRef::weak(owner), fn),
              bound(owner.get(), fn, std::forward<A>(args)...));
    }
    template <class R, class... P, class... A>
    void callLater(R (*fn)(P...), A&&... args) {
        defer(routineOf(runtime::OwnerRef(), fn), boundFree(fn, std::forward<A>(args)...));
    }

    // Queues owner->fn(args...) for a tick of its own; runs it at once when pushIsExecute.
    template <class O, class F, class... A>
    requires std::is_member_function_pointer_v<F>
    void pushCallLater(O* owner, F fn, A&&... args) {
        push(routineOf(runtime::OwnerRef::weak(owner), fn),
             bound(owner, fn, std::forward<A>(args)...));
    }
    template <class O, class F, class... A>
    requires std::is_member_function_pointer_v<F>
    void pushCallLater(const std::shared_ptr<O>& owner, F fn, A&&... args) {
        push(routineOf(runtime::OwnerRef::weak(owner), fn),
             bound(owner.get(), fn, std::forward<A>(args)...));
    }
    template <class R, class... P, class... A>
    void pushCallLater(R (*fn)(P...), A&&... args) {
        push(routineOf(runtime::OwnerRef(), fn), boundFree(fn, std::forward<A>(args)...));
    }

    // Drops every pending merged call; the subscription ends at the next tick.
    void clearCallLater();
    // Drops every queued call; the subscription ends at the next tick.
    void clearCallLaterStack();

    bool pushIsExecute() const { return pushIsExecute_; }
    // Whether this object is subscribed to the frame loop (it has work, or had until this
    // tick).
    bool subscribed() const { return subscribed_; }
    std::size_t pendingCount() const { return laterFunMap_.size(); }
    std::size_t queuedCount() const { return callLaterStack_.size(); }

private:
    struct Routine {
        runtime::OwnerRef owner;
        runtime::MemberKey fn;
        bool same(const Routine& o) const { return owner.key() == o.owner.key() && fn == o.fn; }
    };
    struct Pending {
        Routine routine;
        std::function<void()> call;
        std::uint64_t seq;
    };

    template <class F>
    static Routine routineOf(runtime::OwnerRef owner, F fn) {
        return {std::move(owner), runtime::MemberKey::of(fn)};
    }
    template <class O, class F, class... A>
    static std::function<void()> bound(O* owner, F fn, A&&... args) {
        return [owner, fn, saved = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...)] {
            std::apply([&](const auto&... a) { (owner->*fn)(a...); }, saved);
        };
    }
    template <class R, class... P, class... A>
    static std::function<void()> boundFree(R (*fn)(P...), A&&... args) {
        return [fn, saved = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...)] {
            std::apply([&](const auto&... a) { fn(a...); }, saved);
        };
    }

    void defer(Routine routine, std::function<void()> call);
    void push(Routine routine, std::function<void()> call);
    static void run(const Pending& p);
    void subscribe();
    void onTick();

    bool pushIsExecute_;
    std::vector<Pending> laterFunMap_;
    std::deque<Pending> callLaterStack_;
    std::uint64_t seq_ = 0;
    bool subscribed_ = false;
};

}  // namespace fp
