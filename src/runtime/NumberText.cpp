#include "runtime/NumberText.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fp::runtime {
namespace {

// The fewest significant digits of `value` (no sign, no point) that read back exactly, and
// the decimal exponent of the first of them.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits shortestDigits(double value) {
    char text[40];
    for (int precision = 1;; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        if (precision < 17 && std::strtod(text, nullptr) != value) continue;
        // text is "d[.ddd]e±XX"
        Digits out;
        const char* p = text;
        for (; *p != 'e'; ++p)
            if (*p != '.') out.digits += *p;
        out.exponent = std::atoi(p + 1);
        while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
        return out;
    }
}

std::string scientific(const Digits& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return out + exponent;
}

// A whole number in fixed form is written with its exact digits, as to_chars does, not the
// shortest ones padded with zeros; the length is the same.
std::string fixed(const Digits& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent >= count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    const auto point = static_cast<std::size_t>(d.exponent + 1);
    return d.digits.substr(0, point) + "." + d.digits.substr(point);
}

}  // namespace

std::string shortestNumberText(double value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    const Digits d = shortestDigits(std::fabs(value));
    std::string f = fixed(d, std::fabs(value));
    std::string s = scientific(d);
    return sign + (f.size() <= s.size() ? f : s);
}

}  // namespace fp::runtime
