#pragma once
// Every word the grown-ups' gate shows, in one table, in English; each is looked up in the
// system's language where it is shown (platform::tr).

#include <array>
#include <string_view>

#include "platform/api/Translations.hpp"

namespace fp {

struct GateTexts {
    std::string_view prompt;                  // above the asked numbers
    std::array<std::string_view, 9> numbers;  // 1 to 9 in words
    std::string_view between;                 // between two asked numbers
};

inline constexpr GateTexts kGateTexts{
    // TRANSLATORS: above three numbers in words that a grown-up taps in order as digits.
    .prompt = platform::translatable("Grown-ups, tap in order:"),
    // TRANSLATORS: the numbers 1 to 9 in words, as the gate asks for them, one per line.
    .numbers = {platform::translatable("one"), platform::translatable("two"),
                platform::translatable("three"), platform::translatable("four"),
                platform::translatable("five"), platform::translatable("six"),
                platform::translatable("seven"), platform::translatable("eight"),
                platform::translatable("nine")},
    .between = "\n",
};

}  // namespace fp
