#pragma once
// Bounds on every web fetch of the promotion features: only http and https, a few
// redirects, connect and whole-transfer timeouts, an abort when the answer crawls, and a
// cap on the bytes received (counted as they arrive, whatever the server announced).

#include <cstddef>

#include "platform/api/HttpClient.hpp"

namespace fp {

struct FetchLimits : platform::HttpLimits {
    static constexpr std::size_t kCatalogueBytes = 1u << 20;
    static constexpr std::size_t kPictureBytes = 8u << 20;
};

}  // namespace fp
