#include "platform/CurlHttpClient.hpp"

#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/SharedLibrary.hpp"

namespace fp::platform {

namespace {

// The few libcurl functions the client calls, from the library opened on first use.
struct Curl {
    std::shared_ptr<SharedLibrary> library;
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    void (*easyCleanup)(CURL*);
};

// libcurl's TLS stack (OpenSSL) would tear itself down from an exit handler while a worker
// the program's end did not wait for, or one still setting it up, is inside it: it is left
// to the end of the process instead. Before libcurl sets it up, which would register that
// handler.
void keepTlsToTheEnd() {
    constexpr std::uint64_t kInitNoAtexit = 0x00080000;  // OPENSSL_INIT_NO_ATEXIT
    auto crypto = SharedLibrary::open("libcrypto.so.3", SharedLibrary::Unload::Never);
    if (!crypto) return;
    if (auto init = crypto->function<int (*)(std::uint64_t, const void*)>("OPENSSL_init_crypto"))
        init(kInitNoAtexit, nullptr);
}

std::optional<Curl> openCurl() {
    // Kept loaded to the end: a worker may still be inside a transfer while the program exits.
    auto library = SharedLibrary::open("libcurl.so.4", SharedLibrary::Unload::Never);
    if (!library) return std::nullopt;
    keepTlsToTheEnd();
    auto globalInit = library->function<CURLcode (*)(long)>("curl_global_init");
    Curl curl{library, library->function<CURL* (*)()>("curl_easy_init"),
              library->function<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt"),
              library->function<CURLcode (*)(CURL*)>("curl_easy_perform"),
              library->function<void (*)(CURL*)>("curl_easy_cleanup")};
    if (!globalInit || !curl.easyInit || !curl.easySetopt || !curl.easyPerform ||
        !curl.easyCleanup || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    return curl;
}

// Opened once for the process; the first caller opens it while any others wait, so
// libcurl's global set-up never runs beside another request. Never destroyed: a worker the
// program's end did not wait for may still be inside a transfer while statics go.
const Curl* openedCurl() {
    static const Curl* const opened = [] {
        auto curl = openCurl();
        return curl ? new Curl(std::move(*curl)) : nullptr;
    }();
    return opened;
}

struct Transfer {
    std::vector<std::uint8_t> body;
    std::size_t maxBytes;
    bool tooLong = false;
    const std::function<bool()>* cancelled;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Counted here: a size announced in advance is only a claim.
    if (n > t.maxBytes - t.body.size()) {
        t.tooLong = true;
        return 0;
    }
    t.body.insert(t.body.end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    return (*t.cancelled && (*t.cancelled)()) ? 1 : 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> CurlHttpClient::get(const HttpGet& request) const {
    const Curl* lib = openedCurl();
    if (!lib) return std::nullopt;
    CURL* curl = lib->easyInit();
    if (!curl) return std::nullopt;
    const auto setopt = lib->easySetopt;
    Transfer transfer{{}, request.maxBytes, false, &request.cancelled};
    const HttpLimits& l = request.limits;
    setopt(curl, CURLOPT_URL, request.url.c_str());
    setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(curl, CURLOPT_MAXREDIRS, l.maxRedirects);
    setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
    setopt(curl, CURLOPT_TIMEOUT_MS, l.transferTimeoutMs);
    setopt(curl, CURLOPT_LOW_SPEED_LIMIT, l.lowSpeedBytes);
    setopt(curl, CURLOPT_LOW_SPEED_TIME, l.lowSpeedSeconds);
    setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    setopt(curl, CURLOPT_FAILONERROR, 1L);
    setopt(curl, CURLOPT_NOSIGNAL, 1L);
    setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    setopt(curl, CURLOPT_WRITEDATA, &transfer);
    setopt(curl, CURLOPT_NOPROGRESS, 0L);
    setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = lib->easyPerform(curl);
    lib->easyCleanup(curl);
    if (code != CURLE_OK || transfer.tooLong) return std::nullopt;
    return std::move(transfer.body);
}

}  // namespace fp::platform
