#include "platform/storage/StoreSeal.hpp"

namespace fp::platform {

StoreSeal::Sealed StoreSeal::seal(const StoreKey& key, const Blob& associated, const Bytes& plain) {
    Sealed sealed{Blob(kNonceBytes), Blob(plain.size() + kTagBytes)};
    randombytes_buf(sealed.nonce.data(), sealed.nonce.size());
    unsigned long long size = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.box.data(), &size, plain.data(), plain.size(),
                                               associated.data(), associated.size(), nullptr,
                                               sealed.nonce.data(), key.data());
    sealed.box.resize(size);
    return sealed;
}

std::optional<StoreSeal::Bytes> StoreSeal::open(const StoreKey& key, const Blob& associated,
                                                const Sealed& sealed) {
    if (sealed.nonce.size() != kNonceBytes || sealed.box.size() < kTagBytes) return std::nullopt;
    Bytes plain(sealed.box.size() - kTagBytes);
    unsigned long long size = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            plain.data(), &size, nullptr, sealed.box.data(), sealed.box.size(), associated.data(),
            associated.size(), sealed.nonce.data(), key.data()) != 0)
        return std::nullopt;
    plain.resize(size);
    return plain;
}

}  // namespace fp::platform
