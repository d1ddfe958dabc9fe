#pragma once
// HTTP GET with libcurl: http and https only (redirects too), the request's redirect,
// timeout and slow-transfer bounds, and its byte cap counted as the body arrives. The
// constructor prepares libcurl for the whole process, so make the client on the UI thread
// before any worker uses it.

#include "platform/api/HttpClient.hpp"

namespace fp::platform {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();

    std::optional<std::vector<std::uint8_t>> get(const HttpGet& request) const override;
};

}  // namespace fp::platform
