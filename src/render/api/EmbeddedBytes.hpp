#pragma once
// The raw bytes of files that ship with the artwork ("bytes" symbols), for code that sends
// a file somewhere as it is. Header-only so game and kit code can use it; the artwork
// loader installs the real one. UI thread only.

#include <memory>
#include <string_view>
#include <utility>

#include "runtime/Value.hpp"

namespace fp::render {

class EmbeddedBytes {
public:
    virtual ~EmbeddedBytes() = default;

    // The bytes of symbol `name` as a byte-buffer value, or none when there is no such
    // "bytes" symbol. Never throws.
    virtual runtime::Value bytes(std::string_view name) const = 0;

    static const EmbeddedBytes& current() { return *slot(); }
    // Installs `source` (none restores the default, which knows no files); returns the old.
    static std::shared_ptr<const EmbeddedBytes> install(
        std::shared_ptr<const EmbeddedBytes> source);

private:
    static std::shared_ptr<const EmbeddedBytes>& slot();
};

class NoEmbeddedBytes final : public EmbeddedBytes {
public:
    runtime::Value bytes(std::string_view) const override { return {}; }
};

inline std::shared_ptr<const EmbeddedBytes>& EmbeddedBytes::slot() {
    static std::shared_ptr<const EmbeddedBytes> installed = std::make_shared<NoEmbeddedBytes>();
    return installed;
}

inline std::shared_ptr<const EmbeddedBytes> EmbeddedBytes::install(
    std::shared_ptr<const EmbeddedBytes> source) {
    if (!source) source = std::make_shared<NoEmbeddedBytes>();
    return std::exchange(slot(), std::move(source));
}

}  // namespace fp::render
