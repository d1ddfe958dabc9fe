#pragma once
// The per-application store of byte arrays under text keys, encrypted at rest. A device or a
// build may lack it: then nothing is installed, `current()` gives none and `isSupported()`
// answers false. Every operation completes on disk before it returns. UI thread only.
// Header-only so the kit can look the store up without linking the platform backend; the
// backend installs the real store, tests install their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class EncryptedStore : public runtime::OptionalServiceSlot<EncryptedStore> {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Raised by every operation that could not be carried out, including a read of an item
    // that no longer decrypts (a lost or replaced key, damaged data).
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~EncryptedStore() = default;

    // Stores `bytes` under `key`, replacing what was there. Throws Error.
    virtual void setItem(std::string_view key, const Bytes& bytes) = 0;
    // The bytes under `key`, or none when nothing is stored under it. Throws Error.
    virtual std::optional<Bytes> getItem(std::string_view key) = 0;
    // Removes the item under `key`; removing an absent item is no error. Throws Error.
    virtual void removeItem(std::string_view key) = 0;
    // Removes every item, whatever its key. Throws Error.
    virtual void reset() = 0;

    // Whether a store is installed; none installed makes the device one without it.
    static bool isSupported() { return shared() != nullptr; }
    // The installed store, or none on a device without one.
    static std::shared_ptr<EncryptedStore> current() { return shared(); }
};

}  // namespace fp::platform
