#pragma once
// The shortest text that reads back as the same double, as std::to_chars writes it without
// a format (fixed or scientific, whichever is shorter; fixed on a tie). Written on printf
// and strtod so it builds with standard libraries whose to_chars takes no doubles.

#include <string>

namespace fp::runtime {

// Finite values only; the caller spells NaN and the infinities itself.
std::string shortestNumberText(double value);

}  // namespace fp::runtime
