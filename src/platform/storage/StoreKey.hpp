#pragma once
// The per-install key of the encrypted store, held only while an operation needs it: loaded
// from its key file (created 0600 with a fresh random key on first need) and wiped from memory
// when the holder goes. Never printed.

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include <sodium.h>

namespace fp::platform {

class StoreKey {
public:
    using Bytes = std::array<unsigned char, crypto_aead_xchacha20poly1305_ietf_KEYBYTES>;

    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;
    ~StoreKey();

    // The file is there but holds no key (another size, not a regular file, far too large).
    class Damaged : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The key in `file`, or none when the file does not exist. Throws Damaged when the file
    // is not a key, std::runtime_error when it cannot be read.
    static std::optional<StoreKey> load(const std::filesystem::path& file);
    // The key in `file`, making a new one there first when there is none. Throws
    // std::runtime_error.
    static StoreKey loadOrCreate(const std::filesystem::path& file);

    const unsigned char* data() const { return bytes_.data(); }

    StoreKey(StoreKey&& other) noexcept;

private:
    StoreKey() = default;

    Bytes bytes_{};
};

}  // namespace fp::platform
