#pragma once
// How a value written without knowing the stored one (its read had failed, so the caller
// built it from somewhere else) joins what the database holds instead of replacing it: a
// list gains the items it lacks (the stored ones first, in their order), a record gains or
// updates the fields it names (each merged in turn), and anything else is the written value.
// Such a write can add to a list but never drop from it; the caller could not have known
// what it was dropping.

#include <cstdint>
#include <vector>

namespace fp::platform {

class StoredValueMerge {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Both are CBOR values (runtime/ValueCbor); when either does not decode, `written`.
    static Bytes merge(const Bytes& stored, const Bytes& written);
};

}  // namespace fp::platform
