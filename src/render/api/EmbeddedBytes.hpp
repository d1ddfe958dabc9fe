#pragma once
// The raw bytes of files that ship with the artwork ("bytes" symbols), for code that sends
// a file somewhere as it is. Header-only so game and kit code can use it; the artwork
// loader installs the real one. UI thread only.

#include <memory>
#include <string_view>
#include <utility>

#include "runtime/ServiceSlot.hpp"
#include "runtime/Value.hpp"

namespace fp::render {

class NoEmbeddedBytes;

class EmbeddedBytes : public runtime::ServiceSlot<EmbeddedBytes, const EmbeddedBytes> {
public:
    // Until the artwork loader installs its own: no files known.
    using Fallback = NoEmbeddedBytes;

    virtual ~EmbeddedBytes() = default;

    // The bytes of symbol `name` as a byte-buffer value, or none when there is no such
    // "bytes" symbol. Never throws.
    virtual runtime::Value bytes(std::string_view name) const = 0;
};

class NoEmbeddedBytes final : public EmbeddedBytes {
public:
    runtime::Value bytes(std::string_view) const override { return {}; }
};

}  // namespace fp::render
