#pragma once
// The owner of a callback, held weakly by default: a callback whose owner is gone is never
// run, and a weak reference never keeps the owner alive. owning() keeps it alive instead,
// for the few registrations that must (they must be removed to end the ownership).
//
// An owner given as a raw pointer must either derive from Trackable or already be held by
// a std::shared_ptr (enable_shared_from_this). While a callback runs, lock() keeps the
// owner alive whenever the owner is shared-owned.

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "runtime/Trackable.hpp"

namespace fp::runtime {

class OwnerRef {
    // The most-derived address, so one object passed as different bases is one owner.
    template <class O>
    static const void* identity(const O* p) {
        if constexpr (std::is_polymorphic_v<O>) {
            return p ? dynamic_cast<const void*>(p) : nullptr;
        } else {
            return static_cast<const void*>(p);
        }
    }

public:
    OwnerRef() = default;

    template <class O>
    static OwnerRef weak(O* owner) {
        OwnerRef r;
        r.key_ = identity<O>(owner);
        r.raw_ = static_cast<const void*>(owner);
        if (!owner) return r;
        if constexpr (requires { owner->weak_from_this(); }) {
            r.upgrade_ = [](const void* p) -> std::weak_ptr<const void> {
                return static_cast<const O*>(p)->weak_from_this();
            };
            auto w = owner->weak_from_this();
            if (!w.expired()) {
                r.token_ = w;
                r.upgrade_ = nullptr;
                return r;
            }
        }
        if constexpr (std::is_base_of_v<Trackable, O>) {
            r.token_ = static_cast<const Trackable*>(owner)->lifeToken();
        } else {
            throw std::logic_error("a listener owner must be Trackable or shared-owned");
        }
        return r;
    }

    template <class O>
    static OwnerRef weak(const std::shared_ptr<O>& owner) {
        OwnerRef r;
        r.key_ = identity<O>(owner.get());
        r.token_ = std::shared_ptr<const void>(owner);
        return r;
    }

    template <class O>
    static OwnerRef owning(const std::shared_ptr<O>& owner) {
        OwnerRef r = weak(owner);
        r.strong_ = owner;
        return r;
    }

    // A guard that keeps the owner alive during a call; empty when the owner is gone.
    std::shared_ptr<const void> lock() const {
        if (strong_) return strong_;
        auto guard = token_.lock();
        if (!guard) return guard;
        if (upgrade_) {
            // Registered during construction: the owner may be shared-owned by now.
            if (auto real = upgrade_(raw_).lock()) {
                token_ = real;
                upgrade_ = nullptr;
                return real;
            }
        }
        return guard;
    }

    bool alive() const { return strong_ || !token_.expired(); }
    bool owning() const { return strong_ != nullptr; }
    // Identity of the owner, for telling registrations apart.
    const void* key() const { return key_; }
    // Ends an owning hold (the weak part stays).
    void release() { strong_.reset(); }

private:
    const void* key_ = nullptr;
    const void* raw_ = nullptr;
    mutable std::weak_ptr<const void> token_;
    mutable std::weak_ptr<const void> (*upgrade_)(const void*) = nullptr;
    std::shared_ptr<const void> strong_;
};

}  // namespace fp::runtime
