#pragma once
// Every word the grown-ups' gate shows, in one table, so that a translation replaces the
// table and nothing else.

#include <array>
#include <string_view>

namespace fp {

struct GateTexts {
    std::string_view prompt;                  // above the asked numbers
    std::array<std::string_view, 9> numbers;  // 1 to 9 in words
    std::string_view between;                 // between two asked numbers
};

inline constexpr GateTexts kGateTexts{
    .prompt = "Grown-ups, tap in order:",
    .numbers = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"},
    .between = "\n",
};

}  // namespace fp
