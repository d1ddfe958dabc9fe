#pragma once
// The desktop's Translations: gettext's catalogues (`<localeDir>/<language>/LC_MESSAGES/
// <program>.mo`), chosen by the system's locale. A language without a catalogue, and a text
// its catalogue lacks, stay in English.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/Translations.hpp"

namespace fp::platform {

// Makes the messages follow the system's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) even
// where that locale is not generated on the machine: messages then use C.UTF-8, under which
// gettext still reads LANGUAGE, set here from the locale's name when it is unset. Call once,
// before any thread starts, since it may set LANGUAGE; only the messages' category changes
// (numbers, for one, keep the C locale's form).
void chooseMessageLanguage();

// The language gettext looks for under a locale name: "de_DE.UTF-8" gives "de_DE",
// "sr_RS.UTF-8@latin" "sr_RS@latin"; none for "C", "POSIX" and an empty name.
std::optional<std::string> messageLanguageOf(std::string_view localeName);

class GettextTranslations final : public Translations {
public:
    // Reads the program's catalogues from `localeDir`, as UTF-8 whatever the locale's encoding.
    explicit GettextTranslations(const std::filesystem::path& localeDir);

    std::string text(std::string_view english) const override;

private:
    std::string domain_;
};

}  // namespace fp::platform
