#pragma once
// Sealing bytes with the store's key: XChaCha20-Poly1305 under a fresh random nonce, bound to
// associated data that says what the bytes are for.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/storage/StoreKey.hpp"

namespace fp::platform {

class StoreSeal {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Blob = std::vector<unsigned char>;

    static constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    static constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

    struct Sealed {
        Blob nonce;
        Blob box;
    };

    static Sealed seal(const StoreKey& key, const Blob& associated, const Bytes& plain);
    // The plain bytes, or none when the box does not open with this key and associated data
    // (or its nonce or box are not of a sealed size).
    static std::optional<Bytes> open(const StoreKey& key, const Blob& associated,
                                     const Sealed& sealed);
};

}  // namespace fp::platform
