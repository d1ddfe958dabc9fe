// The browser platform's services on their own, for the browser tests: the page calls these
// functions and looks at what the browser did (stored values after a reload, windows opened,
// downloads, requests to the test's server).
#include <emscripten.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/api/Browser.hpp"
#include "platform/api/DataFolder.hpp"
#include "platform/api/DeviceFacts.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/api/Gallery.hpp"
#include "platform/api/HttpClient.hpp"
#include "platform/api/PictureDecoder.hpp"
#include "platform/api/SharedObjectStore.hpp"
#include "platform/api/WholeFileWriter.hpp"
#include "platform/web/WebServices.hpp"
#include "platform/web/WebStorage.hpp"
#include "runtime/BoundedFile.hpp"

using namespace fp::platform;
using fp::platform::web::WebServices;

namespace {

char* copied(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// -2 while the request runs, -1 when it failed, else the body's size.
std::atomic<int> fetched{-2};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void probe_store(const char* object, const char* key, const char* value) {
    auto o = SharedObjectStore::current().open(object);
    o->set(key, fp::runtime::Value(std::string(value)));
    o->flush();
}

EMSCRIPTEN_KEEPALIVE char* probe_stored(const char* object, const char* key) {
    auto v = SharedObjectStore::current().open(object)->get(key);
    return copied(v.isText() ? v.asText() : std::string("<none>"));
}

// An app file in the data folder, through the kit's writer of whole files.
EMSCRIPTEN_KEEPALIVE int probe_write_file(const char* name, const char* text) {
    const auto folder = DataFolder::current();
    if (!folder) return 0;
    const int fd = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY);
    const std::string bytes(text);
    const bool ok = WholeFileWriter::shared()->replace(fd, name, {bytes.begin(), bytes.end()});
    ::close(fd);
    return ok;
}

EMSCRIPTEN_KEEPALIVE char* probe_read_file(const char* name) {
    const auto folder = DataFolder::current();
    auto read = fp::runtime::BoundedFile::read(*folder / name, 1 << 20);
    return copied(read.bytes ? *read.bytes : std::string("<none>"));
}

EMSCRIPTEN_KEEPALIVE int probe_open(const char* url) {
    return Browser::current().open(url, "_blank");
}

EMSCRIPTEN_KEEPALIVE void probe_save_picture(int width, int height, unsigned argb) {
    Gallery::current().addImage(std::make_shared<fp::runtime::BitmapData>(width, height, argb), {});
}

// Fetches on a worker thread, as the kit does.
EMSCRIPTEN_KEEPALIVE void probe_fetch(const char* url, int maxBytes, int transferMs) {
    fetched = -2;
    HttpGet get;
    get.url = url;
    get.maxBytes = static_cast<std::size_t>(maxBytes);
    get.limits.transferTimeoutMs = transferMs;
    std::thread([get, client = HttpClient::shared()] {
        auto body = client->get(get);
        fetched = body ? static_cast<int>(body->size()) : -1;
    }).detach();
}

EMSCRIPTEN_KEEPALIVE int probe_fetched() {
    return fetched;
}

// Decodes on a worker thread, as the kit does; probe_decoded() gives "pending", "none" or
// "WIDTHxHEIGHT #AARRGGBB" (the middle pixel).
std::string decoded = "pending";
std::mutex decodedMutex;

EMSCRIPTEN_KEEPALIVE void probe_decode(const std::uint8_t* bytes, int size, int maxWidth,
                                       int maxHeight, int maxSourceSide) {
    {
        std::lock_guard lock(decodedMutex);
        decoded = "pending";
    }
    std::vector<std::uint8_t> copy(bytes, bytes + size);
    DecodeBounds bounds;
    bounds.maxWidth = maxWidth;
    bounds.maxHeight = maxHeight;
    bounds.maxSourceSide = maxSourceSide;
    std::thread([copy = std::move(copy), bounds, decoder = PictureDecoder::shared()] {
        auto pixels = decoder->decode(copy, bounds);
        std::string out = "none";
        if (pixels) {
            char middle[16];
            std::snprintf(middle, sizeof middle, "#%08X", pixels->pixel(pixels->width() / 2, pixels->height() / 2));
            out = std::to_string(pixels->width()) + "x" + std::to_string(pixels->height()) + " " + middle;
        }
        std::lock_guard lock(decodedMutex);
        decoded = out;
    }).detach();
}

EMSCRIPTEN_KEEPALIVE char* probe_decoded() {
    std::lock_guard lock(decodedMutex);
    return copied(decoded);
}

EMSCRIPTEN_KEEPALIVE void probe_seal(const char* key, const char* text) {
    const std::string bytes(text);
    EncryptedStore::current()->setItem(key, {bytes.begin(), bytes.end()});
}

// The item's text, "<none>", "<error>" when it does not open, "<no store>".
EMSCRIPTEN_KEEPALIVE char* probe_unsealed(const char* key) {
    auto store = EncryptedStore::current();
    if (!store) return copied("<no store>");
    try {
        auto bytes = store->getItem(key);
        return copied(bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>"));
    } catch (const EncryptedStore::Error&) {
        return copied("<error>");
    }
}

EMSCRIPTEN_KEEPALIVE char* probe_facts() {
    const auto& f = DeviceFacts::current();
    return copied(std::to_string(f.fullScreenWidth()) + " " + std::to_string(f.fullScreenHeight()) +
                  " " + std::to_string(f.dpi()) + " " + f.language() + " " + f.operatingSystem());
}

}  // extern "C"

int main() {
    static WebServices services("/assets", std::nullopt);
    if (!web::WebStorage::install(web::WebStorage::kDataFolder)) return 1;
    return 0;
}
