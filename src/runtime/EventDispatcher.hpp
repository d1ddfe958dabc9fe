#pragma once
// Something that sends events to listeners. Display objects add capture and bubble phases
// on top (see DisplayObject); a plain dispatcher only has the target phase.
//
// Listeners. A listener is an owner plus a member function (`btn->addEventListener(
// MouseEvent::CLICK, this, &Screen::onClick)`); registering the same owner and member again
// for the same type and phase changes nothing, and removal names the same pair. The owner
// is held weakly: a listener never keeps it alive and is skipped once it is gone. An owning
// registration (addOwningEventListener) keeps it alive until the listener is removed.
// Callback listeners without an owner are identified by the id they return.
//
// Order. Higher priority first; equal priorities in registration order. Capture listeners
// hear only the capture phase, the others the target and bubble phases.
//
// Reentrancy. Each type's listener list is copy-on-write: a dispatch holds the list it
// started with, and any change made meanwhile goes to a fresh copy. So a listener added
// during a dispatch is first heard by the next dispatch, and a listener removed during a
// dispatch is marked removed and never called again, not even later in the same dispatch.
// The propagation path is recorded before the first listener runs and each object on it is
// held alive (when shared-owned) until the dispatch ends: a handler may remove itself,
// others, its own object, or replace the whole screen. Dead owners are pruned afterwards,
// and whenever a listener is added for their type.
//
// UI thread only.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/Event.hpp"
#include "runtime/MemberKey.hpp"
#include "runtime/OwnerRef.hpp"
#include "runtime/Trackable.hpp"

namespace fp::runtime {

namespace detail {
template <class F>
struct MemberTraits;
#define FP_MEMBER_TRAITS(QUAL)               \
    template <class C, class R, class A>     \
    struct MemberTraits<R (C::*)(A&) QUAL> { \
        using Class = C;                     \
        using Arg = A;                       \
    };                                       \
    template <class C, class R>              \
    struct MemberTraits<R (C::*)() QUAL> {   \
        using Class = C;                     \
        using Arg = void;                    \
    };
FP_MEMBER_TRAITS()
FP_MEMBER_TRAITS(const)
FP_MEMBER_TRAITS(noexcept)
FP_MEMBER_TRAITS(const noexcept)
#undef FP_MEMBER_TRAITS
}  // namespace detail

using ListenerId = std::uint64_t;

class EventDispatcher : public Trackable, public std::enable_shared_from_this<EventDispatcher> {
public:
    using Callback = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override;

    // Weak owner given as `this` or any pointer (Trackable or shared-owned), or as a
    // shared_ptr. `fn` is a member of the owner taking the event (or the subclass of Event
    // that this type is sent as) or nothing. A handler whose argument type does not match
    // the event sent is a mistake: an assertion in debug builds, skipped otherwise.
    template <class O, class F>
    requires std::is_member_function_pointer_v<F>
    void addEventListener(std::string_view type, O* owner, F fn, int priority = 0,
                          bool useCapture = false) {
        add(type, OwnerRef::weak(owner), MemberKey::of(fn), priority, useCapture, bind(owner, fn));
    }
    template <class O, class F>
    requires std::is_member_function_pointer_v<F>
    void addEventListener(std::string_view type, const std::shared_ptr<O>& owner, F fn,
                          int priority = 0, bool useCapture = false) {
        add(type, OwnerRef::weak(owner), MemberKey::of(fn), priority, useCapture,
            bind(owner.get(), fn));
    }
    // Keeps `owner` alive until this listener is removed (or this dispatcher is destroyed).
    template <class O, class F>
    requires std::is_member_function_pointer_v<F>
    void addOwningEventListener(std::string_view type, const std::shared_ptr<O>& owner, F fn,
                                int priority = 0, bool useCapture = false) {
        add(type, OwnerRef::owning(owner), MemberKey::of(fn), priority, useCapture,
            bind(owner.get(), fn));
    }
    // A listener without an owner; remove it with the returned id.
    ListenerId addEventListener(std::string_view type, Callback callback, int priority = 0,
                                bool useCapture = false);

    template <class O, class F>
    requires std::is_member_function_pointer_v<F>
    void removeEventListener(std::string_view type, O* owner, F fn, bool useCapture = false) {
        remove(type, OwnerRef::weak(owner).key(), MemberKey::of(fn), useCapture);
    }
    template <class O, class F>
    requires std::is_member_function_pointer_v<F>
    void removeEventListener(std::string_view type, const std::shared_ptr<O>& owner, F fn,
                             bool useCapture = false) {
        remove(type, OwnerRef::weak(owner).key(), MemberKey::of(fn), useCapture);
    }
    void removeEventListener(ListenerId id);
    // Removes every listener of this owner, of every type.
    template <class O>
    void removeEventListenersOf(O* owner) {
        removeOwner(OwnerRef::weak(owner).key());
    }

    // Whether a listener whose owner still lives is registered for the type.
    bool hasEventListener(std::string_view type) const;
    // The records kept for the type, those of gone owners not yet let go included (tests).
    std::size_t listenerRecords(std::string_view type) const;

    // Sends the event to the listeners; returns true. An event sent again from inside its
    // own dispatch (forwarded by a listener) gets its earlier target, current target, phase
    // and stops back when the inner dispatch ends.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }
    // Sends the event to this object's own listeners only (target phase, no path).
    void dispatchToSelf(Event& event);

protected:
    // The next object up for capture and bubbling; none for a plain dispatcher.
    virtual EventDispatcher* propagationParent() const { return nullptr; }

private:
    struct Listener {
        ListenerId id = 0;
        OwnerRef owner;
        bool hasOwner = false;
        MemberKey key;
        int priority = 0;
        bool capture = false;
        Callback call;
        bool removed = false;
    };
    using ListenerList = std::vector<std::shared_ptr<Listener>>;
    struct EndDispatch;
    struct TypeEntry {
        std::string type;
        std::shared_ptr<ListenerList> list;
        // The list to change: a fresh copy while a dispatch still walks the current one.
        ListenerList& writable();
    };

    template <class O, class F>
    static Callback bind(O* owner, F fn) {
        using Arg = typename detail::MemberTraits<F>::Arg;
        return [owner, fn](Event& e) {
            if constexpr (std::is_void_v<Arg>) {
                (owner->*fn)();
            } else if constexpr (std::is_base_of_v<Arg, Event>) {
                (owner->*fn)(e);
            } else if (auto* typed = dynamic_cast<Arg*>(&e)) {
                (owner->*fn)(*typed);
            } else {
                assert(!"a handler's argument type does not match the event it hears");
            }
        };
    }

    void add(std::string_view type, OwnerRef owner, MemberKey key, int priority, bool capture,
             Callback call);
    void remove(std::string_view type, const void* owner, const MemberKey& key, bool capture);
    void removeOwner(const void* owner);
    TypeEntry* entry(std::string_view type);
    const TypeEntry* entry(std::string_view type) const;
    void insert(TypeEntry& e, std::shared_ptr<Listener> l);
    // Marks every listener of `e` that `match` picks as removed and takes it out of the
    // list (of a fresh copy, while a dispatch walks the current one); true if any was.
    template <class Match>
    static bool removeWhere(TypeEntry& e, Match match);
    // The type's entry, made if missing, without the records of gone owners.
    TypeEntry& entryForAdding(std::string_view type);
    static void pruneDead(TypeEntry& e);
    void prune(std::string_view type);
    // Runs this object's listeners of one phase kind, then drops those whose owner it found
    // gone.
    void invoke(Event& event, EventPhase phase, bool capture);

    std::vector<TypeEntry> types_;
};

}  // namespace fp::runtime
