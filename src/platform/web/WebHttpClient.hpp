#pragma once
// Web requests through the browser's fetch. The kit calls get() on its worker threads; the
// request runs on the page's main thread (fetch is not reachable from a blocked worker)
// while the worker waits for its end. The body is read as it streams in and the request is
// aborted past the byte cap, past the transfer time or when it is too slow, and when the
// caller cancels it. The browser follows redirects itself (at most 20, http and https only);
// a request allowed none refuses any.

#include "platform/api/HttpClient.hpp"

namespace fp::platform::web {

class WebHttpClient final : public HttpClient {
public:
    std::optional<std::vector<std::uint8_t>> get(const HttpGet& request) const override;
};

}  // namespace fp::platform::web
