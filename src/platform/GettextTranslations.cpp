#include "platform/GettextTranslations.hpp"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

#include "runtime/AppIdentity.hpp"

namespace fp::platform {

namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<std::string> messageLanguageOf(std::string_view localeName) {
    if (localeName.empty() || localeName == "C" || localeName == "POSIX") return std::nullopt;
    std::string language(localeName.substr(0, localeName.find_first_of(".@")));
    if (const auto at = localeName.find('@'); at != std::string_view::npos)
        language += localeName.substr(at);
    if (language.empty() || language == "C" || language == "POSIX") return std::nullopt;
    return language;
}

void chooseMessageLanguage() {
    if (std::setlocale(LC_MESSAGES, "")) return;  // gettext reads the locale and LANGUAGE itself
    if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) return;
    if (!environment("LANGUAGE").empty()) return;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view locale = environment(name);
        if (locale.empty()) continue;
        if (auto language = messageLanguageOf(locale)) ::setenv("LANGUAGE", language->c_str(), 1);
        return;
    }
}

GettextTranslations::GettextTranslations(const std::filesystem::path& localeDir)
    : domain_(runtime::AppIdentity::current().program) {
    ::bindtextdomain(domain_.c_str(), localeDir.c_str());
    ::bind_textdomain_codeset(domain_.c_str(), "UTF-8");
}

std::string GettextTranslations::text(std::string_view english) const {
    if (english.empty()) return {};  // gettext would answer the catalogue's header
    const std::string key(english);
    return ::dgettext(domain_.c_str(), key.c_str());
}

}  // namespace fp::platform
