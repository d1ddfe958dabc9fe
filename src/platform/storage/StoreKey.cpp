#include "platform/storage/StoreKey.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <tuple>

#include "platform/storage/AtomicFile.hpp"

namespace fp::platform {

StoreKey::~StoreKey() {
    sodium_memzero(bytes_.data(), bytes_.size());
}

StoreKey::StoreKey(StoreKey&& other) noexcept : bytes_(other.bytes_) {
    sodium_memzero(other.bytes_.data(), other.bytes_.size());
}

std::optional<StoreKey> StoreKey::load(const std::filesystem::path& file) {
    std::optional<AtomicFile::Bytes> bytes;
    try {
        // Refused unread when larger than a key could be.
        bytes = AtomicFile::read(file, 4096);
    } catch (const std::system_error& e) {
        if (e.code() == std::errc::invalid_argument || e.code() == std::errc::file_too_large)
            throw Damaged(e.what());
        throw;
    }
    if (!bytes) return std::nullopt;
    bool wellFormed = bytes->size() == std::tuple_size_v<Bytes>;
    std::optional<StoreKey> key;
    if (wellFormed) {
        key.emplace(StoreKey{});
        std::copy(bytes->begin(), bytes->end(), key->bytes_.begin());
    }
    sodium_memzero(bytes->data(), bytes->size());
    if (!wellFormed) throw Damaged("the store's key file holds no key");
    return key;
}

StoreKey StoreKey::loadOrCreate(const std::filesystem::path& file) {
    if (auto key = load(file)) return std::move(*key);
    StoreKey fresh;
    crypto_aead_xchacha20poly1305_ietf_keygen(fresh.bytes_.data());
    AtomicFile::Bytes bytes(fresh.bytes_.begin(), fresh.bytes_.end());
    try {
        AtomicFile::replace(file, bytes, 0600);
    } catch (...) {
        sodium_memzero(bytes.data(), bytes.size());
        throw;
    }
    sodium_memzero(bytes.data(), bytes.size());
    return fresh;
}

}  // namespace fp::platform
