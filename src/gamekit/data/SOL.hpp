#pragma once
// The handle of one local shared object, opened by name when made; `IO` falls back to it
// whenever the encrypted store fails. Nothing raises: a failed open leaves no object, and
// then writes are lost and reads give none. Every write and clear is flushed at once.
// Used only by the storage unit.

#include <memory>
#include <string>
#include <string_view>

#include "platform/api/SharedObjectStore.hpp"
#include "runtime/Value.hpp"

namespace fp {

class SOL {
public:
    explicit SOL(std::string_view name);

    void setData(std::string_view key, const runtime::Value& value);
    // The entry, or none when absent, without an object or on any error.
    runtime::Value getData(std::string_view key) const;
    // Deletes the entry under `key`.
    void clear(std::string_view key);
    // Deletes every entry.
    void clear();

    bool isOpen() const { return object_ != nullptr; }

private:
    template <typename Change>
    void change(Change&& change);

    std::shared_ptr<platform::SharedObjectStore::Object> object_;
};

}  // namespace fp
