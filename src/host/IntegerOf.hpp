#pragma once
// Whole numbers from outside input, without undefined conversions.

#include <climits>
#include <cmath>
#include <optional>

namespace fp::host {

// The number as an int when it is whole and in range, else none.
inline std::optional<int> integerOf(double n) {
    if (!(n >= INT_MIN && n <= INT_MAX) || n != std::trunc(n)) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace fp::host
