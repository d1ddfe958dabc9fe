#pragma once
// CBOR form of a dynamic value, the byte form of everything the game stores: none, booleans,
// numbers, texts, byte strings, lists and records. Callbacks cannot be stored.

#include <stdexcept>

#include "runtime/Value.hpp"

namespace fp::runtime {

class ValueCbor {
public:
    // Raised for a value that cannot be written and for bytes that are not a stored value.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Lists and records nest at most this deep; deeper input is refused rather than
    // recursed into.
    static constexpr int kMaxDepth = 64;

    // Throws Error for a callback anywhere in the value or nesting beyond kMaxDepth.
    static Value::Bytes encode(const Value& value);
    // Reads one whole value from the start of `bytes`; trailing bytes, truncation, tags and
    // nesting beyond kMaxDepth throw Error.
    static Value decode(const Value::Bytes& bytes);
};

}  // namespace fp::runtime
