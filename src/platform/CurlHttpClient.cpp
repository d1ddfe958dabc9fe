#include "platform/CurlHttpClient.hpp"

#include <curl/curl.h>

namespace fp::platform {

namespace {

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

CurlHttpClient::CurlHttpClient() {
    // Not thread-safe itself, hence here; repeated calls are counted and harmless.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

std::optional<std::vector<std::uint8_t>> CurlHttpClient::get(const HttpGet& request) const {
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    Transfer transfer{{}, request.maxBytes, false, &request.cancelled};
    const HttpLimits& l = request.limits;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, l.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, l.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, l.transferTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, l.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, l.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK || transfer.tooLong) return std::nullopt;
    return std::move(transfer.body);
}

}  // namespace fp::platform
