#pragma once
// The texts a grown-up reads, in the system's language. Game and kit code write each text in
// English, as it is shown in English, and ask for it through `tr`; the platform installs the
// lookup (gettext's catalogues on the desktop). A text without a translation, and every text
// until a lookup is installed, is shown in English. UI thread only.
//
// Texts written into a table ahead of their lookup are marked with `translatable`, so that
// the catalogue's extraction (tools/update-translations) finds them too.

#include <string>
#include <string_view>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class EnglishTexts;

class Translations : public runtime::ServiceSlot<Translations, const Translations> {
public:
    // Until the platform installs its own: every text in English.
    using Fallback = EnglishTexts;

    virtual ~Translations() = default;

    // `english` in the system's language, or `english` itself when there is no translation.
    // Never throws.
    virtual std::string text(std::string_view english) const = 0;
};

class EnglishTexts final : public Translations {
public:
    std::string text(std::string_view english) const override { return std::string(english); }
};

// `english` in the system's language (through the installed Translations).
inline std::string tr(std::string_view english) {
    return Translations::current().text(english);
}

// Marks `english` as a text to translate where it is written, without looking it up.
constexpr std::string_view translatable(std::string_view english) {
    return english;
}

}  // namespace fp::platform
