#include "platform/WebAddress.hpp"

#include <gtest/gtest.h>

TEST(WebAddress, OnlyHttpAndHttpsAreOpened) {
    struct Case {
        const char* url;
        bool open;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://play.google.com/store/apps/details?id=air.x", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {" https://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fp::platform::isWebAddress(c.url), c.open) << c.url;
}
