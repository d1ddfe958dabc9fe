#pragma once
// A member-function pointer (or a plain function pointer) as a value that can be compared:
// with its owner it names a registration, so that registering the same pair twice is one
// registration and removal can name it again. Used by the event dispatcher and the kit's
// deferred calls.

#include <array>
#include <cstring>
#include <typeinfo>

namespace fp::runtime {

class MemberKey {
public:
    MemberKey() = default;

    template <class F>
    static MemberKey of(F fn) {
        static_assert(sizeof(F) <= sizeof(Bytes), "function pointer too large");
        MemberKey k;
        std::memcpy(k.bytes_.data(), &fn, sizeof(F));
        k.type_ = &typeid(F);
        return k;
    }

    bool operator==(const MemberKey& o) const {
        return bytes_ == o.bytes_ && (type_ == o.type_ || (type_ && o.type_ && *type_ == *o.type_));
    }

private:
    using Bytes = std::array<unsigned char, 16>;
    Bytes bytes_{};
    const std::type_info* type_ = nullptr;
};

}  // namespace fp::runtime
