#pragma once
// HTTP GET with libcurl: http and https only (redirects too), the request's redirect,
// timeout and slow-transfer bounds, and its byte cap counted as the body arrives. libcurl
// (with its TLS stack) is opened by the first request, on whichever thread makes it, and
// prepared for the whole process there; without it every request fails.

#include "platform/api/HttpClient.hpp"

namespace fp::platform {

class CurlHttpClient final : public HttpClient {
public:
    std::optional<std::vector<std::uint8_t>> get(const HttpGet& request) const override;
};

}  // namespace fp::platform
