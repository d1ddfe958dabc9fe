#pragma once
// The encrypted store in the browser: items sealed with AES-GCM through WebCrypto under a
// per-install key that is not extractable (the page's scripts can use it but never read
// it), kept with the items in IndexedDB. WebCrypto only answers later, so the store is a
// synchronous cache: the page opens every item before the game starts (sealed-store.js),
// reads answer from memory, and each change is sealed and written in the order made, soon
// after it returns. An item that did not open (a lost key, damaged data) raises on its
// read, as on the desktop.

#include <map>
#include <set>
#include <string>

#include "platform/api/EncryptedStore.hpp"

namespace fp::platform::web {

class WebEncryptedStore final : public EncryptedStore {
public:
    // Takes over what the page opened; none when the page has no sealed store (no WebCrypto
    // or no IndexedDB): then the device is one without the store.
    static std::shared_ptr<WebEncryptedStore> open();

    void setItem(std::string_view key, const Bytes& bytes) override;
    std::optional<Bytes> getItem(std::string_view key) override;
    void removeItem(std::string_view key) override;
    void reset() override;

private:
    WebEncryptedStore() = default;

    std::map<std::string, Bytes, std::less<>> items_;
    std::set<std::string, std::less<>> unopened_;
};

}  // namespace fp::platform::web
