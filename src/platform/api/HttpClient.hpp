#pragma once
// HTTP GET as one blocking call, for the kit's fetches on its worker threads. Header-only so
// the kit can fetch without linking the platform backend; the backend installs the real
// client, until then every request fails. Install on the UI thread and hand workers the
// shared() handle; get() may run on any thread, on several at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

// Bounds on one request besides its byte cap.
struct HttpLimits {
    long maxRedirects = 5;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    // Below lowSpeedBytes per second for lowSpeedSeconds ends the transfer.
    long lowSpeedBytes = 64;
    long lowSpeedSeconds = 10;
};

struct HttpGet {
    std::string url;
    // The most bytes of body taken, counted as they arrive, whatever the server announced.
    std::size_t maxBytes = 0;
    HttpLimits limits;
    // Asked now and then during the transfer, on the calling thread; true ends it.
    std::function<bool()> cancelled;
};

class NoHttpClient;

class HttpClient : public runtime::ServiceSlot<HttpClient, const HttpClient> {
public:
    // Until the platform installs its own: every request fails.
    using Fallback = NoHttpClient;

    virtual ~HttpClient() = default;

    // The body of a successful answer; none for a scheme other than http and https (on a
    // redirect too), more redirects than allowed, a timeout, a body over the cap, an HTTP
    // error status, a transport error or a cancelled request. Never throws.
    virtual std::optional<std::vector<std::uint8_t>> get(const HttpGet& request) const = 0;
};

class NoHttpClient final : public HttpClient {
public:
    std::optional<std::vector<std::uint8_t>> get(const HttpGet&) const override {
        return std::nullopt;
    }
};

}  // namespace fp::platform
