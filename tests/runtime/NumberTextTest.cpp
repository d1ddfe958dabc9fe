// The portable shortest number text writes what std::to_chars writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "runtime/NumberText.hpp"

namespace {

std::string toChars(double v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}

TEST(NumberText, WritesWhatToCharsWritesForChosenValues) {
    const double cases[] = {0.0,  -0.0,   1.0,     -1.5,    10.0,   100.0, 1000.0, 10000.0,
                            1e5,  123456, 1e21,    1e22,    0.1,    0.001, 1e-4,   1e-5,
                            1e-7, 0.3,    2.0 / 3, 1.0 / 3, 5e-324, 1.7976931348623157e308,
                            2.2250738585072014e-308, 9007199254740993.0, 0.5, 123.456, 1e100};
    for (double v : cases) EXPECT_EQ(fp::runtime::shortestNumberText(v), toChars(v)) << v;
}

TEST(NumberText, WritesWhatToCharsWritesForRandomValues) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 20000; ++i) {
        double v = unit(random);  // random keys are of this kind
        EXPECT_EQ(fp::runtime::shortestNumberText(v), toChars(v)) << v;
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) {
            EXPECT_EQ(fp::runtime::shortestNumberText(any), toChars(any));
        }
        double scaled = std::ldexp(unit(random), exponent(random) * 3);
        if (std::isfinite(scaled)) {
            EXPECT_EQ(fp::runtime::shortestNumberText(scaled), toChars(scaled));
        }
    }
}

}  // namespace
