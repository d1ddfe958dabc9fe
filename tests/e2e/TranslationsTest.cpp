// The texts a grown-up reads, in the real binary under the system's locale: the gate asks in
// the locale's language and still opens only to the right digits; a language without a
// catalogue, or no language at all, gets English. Nothing here needs the machine to have
// these locales generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";

using Words = std::array<const char*, 9>;

struct Language {
    Game::Environment environment;
    const char* prompt;
    Words numbers;
};

const Words kEnglish{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const Words kGerman{"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
const char* const kEnglishPrompt = "Grown-ups, tap in order:";

// Opens the gate with the rate star; the numbers it asks for, read in `numbers`.
std::vector<int> openGate(Game& game, const Words& numbers) {
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "rate_btn");
    game.ok({{"op", "wait"}, {"ms", 700}});
    const std::string text = node(game, "gateQuestion").value("text", "");
    std::vector<int> asked;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const auto* word =
            std::find(numbers.begin(), numbers.end(), text.substr(start, end - start));
        if (word == numbers.end()) return {};
        asked.push_back(static_cast<int>(word - numbers.begin()) + 1);
        start = end + 1;
    }
    return asked;
}

// Every text the stage draws, depth first.
void collectTexts(const Json& node, std::vector<std::string>& texts) {
    if (node.contains("text")) texts.push_back(node["text"].get<std::string>());
    for (const auto& child : node.value("children", Json::array())) collectTexts(child, texts);
}

TEST(Translations, UnderAGermanLocaleTheGateAsksInGermanAndOpensToTheRightDigits) {
    Game game({"--assets", kControls}, true, {{"LANG", "de_DE.UTF-8"}});
    const auto asked = openGate(game, kGerman);
    EXPECT_EQ(node(game, "gatePrompt")["text"], "Erwachsene, tippt nacheinander:");
    ASSERT_EQ(asked.size(), 3u) << node(game, "gateQuestion").dump();
    for (int digit : asked) {
        clickNamed(game, "gateDigit" + std::to_string(digit));
        game.ok({{"op", "wait"}, {"ms", 100}});
    }
    game.ok({{"op", "wait"}, {"ms", 400}});
    EXPECT_TRUE(game.find("parentalGate").empty());
    EXPECT_EQ(eventsOf(game, "url").size(), 1u) << "the German gate opens the store page";
}

// The locale chooses, as gettext reads it: LC_ALL over LC_MESSAGES over LANG, LANGUAGE's
// list first of all; a language without a catalogue falls back to English.
TEST(Translations, TheLocaleChoosesTheLanguageAndAMissingOneGivesEnglish) {
    const Language cases[] = {
        {{{"LANG", "fr_FR.UTF-8"}}, "Adultes, touchez dans l’ordre :", {}},
        {{{"LANG", "es_ES.UTF-8"}}, "Adultos, toquen en orden:", {}},
        {{{"LANG", "pt_BR.UTF-8"}}, "Adultos, toquem em ordem:", {}},
        {{{"LANG", "zh_CN.UTF-8"}}, "请家长按顺序点击：", {}},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}},
         "Erwachsene, tippt nacheinander:",
         kGerman},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "fr_CA.UTF-8"}},
         "Adultes, touchez dans l’ordre :",
         {}},
        {{{"LANGUAGE", "ja:de"}}, "Erwachsene, tippt nacheinander:", kGerman},
        {{{"LANG", "ja_JP.UTF-8"}}, kEnglishPrompt, kEnglish},
        {{{"LANG", "pt_PT.UTF-8"}}, kEnglishPrompt, kEnglish},
        {{}, kEnglishPrompt, kEnglish},
    };
    for (const auto& language : cases) {
        SCOPED_TRACE(language.prompt);
        Game game({"--assets", kControls}, true, language.environment);
        const auto asked = openGate(game, language.numbers[0] ? language.numbers : kEnglish);
        EXPECT_EQ(node(game, "gatePrompt")["text"], language.prompt);
        if (language.numbers[0]) {
            EXPECT_EQ(asked.size(), 3u) << node(game, "gateQuestion").dump();
        }
    }
}

// The words drawn over the artwork are the game's text too: level selection's title and
// the FREE ribbons, in German.
TEST(Translations, LevelSelectionDrawsItsWordsInTheLocalesLanguage) {
    Game game({}, true, {{"LANG", "de_DE.UTF-8"}});
    game.ok({{"op", "tick"}});
    clickNamed(game, "playBtn");
    game.ok({{"op", "tick"}, {"frames", 2}});
    ASSERT_EQ(game.ok({{"op", "tree"}})["screen"], "GamePlay");
    std::vector<std::string> texts;
    collectTexts(game.ok({{"op", "tree"}})["tree"], texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Wähle ein Gesicht!"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "GRATIS"), texts.end());
    for (const char* english : {"Pick a face!", "FREE"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), english), texts.end()) << english;
}

}  // namespace
}  // namespace fp::e2e
