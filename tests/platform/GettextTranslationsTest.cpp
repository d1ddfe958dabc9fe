#include "platform/GettextTranslations.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/BuiltInAssets.hpp"
#include "runtime/AppIdentity.hpp"

namespace fs = std::filesystem;
using fp::platform::messageLanguageOf;

TEST(GettextTranslations, TheLanguageOfALocaleNameDropsItsEncodingAndKeepsItsModifier) {
    struct Case {
        const char* locale;
        std::optional<std::string> language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de_DE"},
        {"pt_BR", "pt_BR"},
        {"zh_CN.GB18030", "zh_CN"},
        {"fr", "fr"},
        {"sr_RS.UTF-8@latin", "sr_RS@latin"},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {".UTF-8", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(messageLanguageOf(c.locale), c.language) << c.locale;
}

// A catalogue built from a PO file as the build does: its texts come back translated, a text
// it lacks in English (a language without a catalogue: tests/e2e/TranslationsTest).
TEST(GettextTranslations, ATextTheCatalogueLacksStaysInEnglish) {
    std::string pattern = (fs::temp_directory_path() / "fp-locale-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    const std::string program = fp::runtime::AppIdentity::current().program;
    fs::create_directories(root / "de" / "LC_MESSAGES");
    std::ofstream(root / "de.po")
        << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
           "msgid \"five\"\nmsgstr \"fünf\"\n";
    const std::string build = "msgfmt -o '" +
                              (root / "de/LC_MESSAGES" / (program + ".mo")).string() + "' '" +
                              (root / "de.po").string() + "'";
    ASSERT_EQ(std::system(build.c_str()), 0) << build;

    ASSERT_TRUE(std::setlocale(LC_MESSAGES, "C.UTF-8"));
    const fp::platform::GettextTranslations translations(root);
    ::setenv("LANGUAGE", "de", 1);
    EXPECT_EQ(translations.text("five"), "fünf");
    EXPECT_EQ(translations.text("six"), "six") << "not in the catalogue";
    EXPECT_EQ(translations.text(""), "") << "not the catalogue's header";
    ::unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, "C");
    fs::remove_all(root);
}

// The build's `locale` folder beside the program, else share/locale of the prefix.
TEST(GettextTranslations, CataloguesAreFoundBesideTheProgram) {
    std::string pattern = (fs::temp_directory_path() / "fp-locales-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    EXPECT_EQ(fp::platform::builtInLocalesBeside(root / "bin"), root / "share" / "locale");
    fs::create_directories(root / "bin" / "locale");
    EXPECT_EQ(fp::platform::builtInLocalesBeside(root / "bin"), root / "bin" / "locale");
    fs::remove_all(root);
}
