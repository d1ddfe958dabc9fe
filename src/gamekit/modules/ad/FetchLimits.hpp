#pragma once
// Bounds on every web fetch of the promotion features: only http and https, a few
// redirects, connect and whole-transfer timeouts, an abort when the answer crawls, and a
// cap on the bytes received (counted as they arrive, whatever the server announced).

#include <cstddef>

namespace fp {

struct FetchLimits {
    static constexpr std::size_t kCatalogueBytes = 1u << 20;
    static constexpr std::size_t kPictureBytes = 8u << 20;

    long maxRedirects = 5;
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    // Below lowSpeedBytes per second for lowSpeedSeconds ends the transfer.
    long lowSpeedBytes = 64;
    long lowSpeedSeconds = 10;
};

}  // namespace fp
