#include "platform/web/WebEncryptedStore.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

namespace fp::platform::web {
namespace {

// clang-format off
// What the page opened: 1 when there is a sealed store. Each item is handed to `take` (an
// item that did not open with a size of -1).
EM_JS(int, fp_sealed_ready, (), { return Module.fpSealed && Module.fpSealed.ready ? 1 : 0; });
EM_JS(int, fp_sealed_count, (), { return Module.fpSealed.opened.length; });
EM_JS(char*, fp_sealed_key, (int i), { return stringToNewUTF8(Module.fpSealed.opened[i].key); });
EM_JS(int, fp_sealed_size, (int i), {
    const bytes = Module.fpSealed.opened[i].bytes;
    return bytes ? bytes.length : -1;
});
EM_JS(void, fp_sealed_copy, (int i, std::uint8_t* into), {
    HEAPU8.set(Module.fpSealed.opened[i].bytes, into);
});
EM_JS(void, fp_sealed_done, (), { Module.fpSealed.opened = []; });
EM_JS(void, fp_sealed_put, (const char* key, const std::uint8_t* bytes, int size), {
    Module.fpSealed.put(UTF8ToString(key), HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, fp_sealed_remove, (const char* key), { Module.fpSealed.remove(UTF8ToString(key)); });
EM_JS(void, fp_sealed_clear, (), { Module.fpSealed.clear(); });
// clang-format on

std::string taken(char* text) {
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

std::shared_ptr<WebEncryptedStore> WebEncryptedStore::open() {
    if (!fp_sealed_ready()) return nullptr;
    std::shared_ptr<WebEncryptedStore> store(new WebEncryptedStore());
    const int count = fp_sealed_count();
    for (int i = 0; i < count; ++i) {
        std::string key = taken(fp_sealed_key(i));
        const int size = fp_sealed_size(i);
        if (size < 0) {
            store->unopened_.insert(std::move(key));
            continue;
        }
        Bytes bytes(static_cast<std::size_t>(size));
        if (size > 0) fp_sealed_copy(i, bytes.data());
        store->items_[std::move(key)] = std::move(bytes);
    }
    fp_sealed_done();
    return store;
}

void WebEncryptedStore::setItem(std::string_view key, const Bytes& bytes) {
    const std::string name(key);
    items_[name] = bytes;
    unopened_.erase(name);
    fp_sealed_put(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<EncryptedStore::Bytes> WebEncryptedStore::getItem(std::string_view key) {
    if (unopened_.contains(key))
        throw Error("the stored item \"" + std::string(key) + "\" does not open");
    auto it = items_.find(key);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

void WebEncryptedStore::removeItem(std::string_view key) {
    const std::string name(key);
    items_.erase(name);
    unopened_.erase(name);
    fp_sealed_remove(name.c_str());
}

void WebEncryptedStore::reset() {
    items_.clear();
    unopened_.clear();
    fp_sealed_clear();
}

}  // namespace fp::platform::web
