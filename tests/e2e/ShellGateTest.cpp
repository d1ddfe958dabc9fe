// The grown-ups' gate in the real binary: it stands in front of the rate star on every
// emulated device, fits the screen with big digits, and only the right digits in order open the
// store.
#include <gtest/gtest.h>

#include <fstream>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";
const char* const kDevices[] = {"android-phone", "android-tablet", "amazon-tablet", "iphone",
                                "ipad"};

bool insideStage(const Json& node) {
    const auto& b = node.at("bounds");
    return b[0].get<double>() >= 0 && b[1].get<double>() >= 0 &&
           b[0].get<double>() + b[2].get<double>() <= 1024 &&
           b[1].get<double>() + b[3].get<double>() <= 768;
}

// Taps the rate star and lets the gate open.
void askForTheStore(Game& game) {
    game.ok({{"op", "events"}});
    clickNamed(game, "rate_btn");
    game.ok({{"op", "wait"}, {"ms", 700}});
}

TEST(ShellGate, OnEveryDeviceTheGateFitsAndOnlyTheRightDigitsOpenTheStore) {
    for (const char* device : kDevices) {
        SCOPED_TRACE(device);
        Game game({"--assets", kControls, "--device", device});
        game.ok({{"op", "wait"}, {"ms", 500}});

        askForTheStore(game);
        auto panel = node(game, "parentalGate");
        EXPECT_TRUE(insideStage(panel)) << panel.dump();
        EXPECT_EQ(gateAsked(game).size(), 3u);
        for (int d = 1; d <= 9; ++d) {
            const auto digit = node(game, "gateDigit" + std::to_string(d));
            const auto& b = digit["bounds"];
            EXPECT_TRUE(insideStage(digit)) << digit.dump();
            EXPECT_GE(std::min(b[2].get<double>(), b[3].get<double>()), 88) << digit.dump();
        }
        clickNamed(game, "gateDigit" + std::to_string(wrongFirstDigit(game)));
        game.ok({{"op", "wait"}, {"ms", 400}});
        EXPECT_TRUE(game.find("parentalGate").empty()) << "a wrong digit closes the gate";
        EXPECT_TRUE(eventsOf(game, "url").empty()) << "and opens nothing";

        askForTheStore(game);
        game.ok({{"op", "events"}});                        // the star's own press sound
        game.ok({{"op", "click"}, {"x", 10}, {"y", 760}});  // beside the gate, on the dim layer
        const auto sounds = eventsOf(game, "sound");
        ASSERT_EQ(sounds.size(), 1u) << "a tap beside the gate answers with a sound";
        EXPECT_EQ(sounds[0]["asset"], "DefaultClickSound_C");
        game.ok({{"op", "wait"}, {"ms", 400}});
        EXPECT_TRUE(game.find("parentalGate").empty()) << "a tap beside the gate closes it";
        EXPECT_TRUE(eventsOf(game, "url").empty()) << "and opens nothing";

        askForTheStore(game);
        answerGate(game);
        EXPECT_TRUE(game.find("parentalGate").empty());
        EXPECT_EQ(eventsOf(game, "url").size(), 1u) << "the right digits open the store page";
    }
}

// On a phone the gate's words stand at least 6 mm tall, line by line: the emulated phones'
// screens (landscape) and densities give the millimetres of a stage unit.
TEST(ShellGate, OnPhonesTheWordsStandAtLeastSixMillimetresTall) {
    struct Phone {
        const char* device;
        double screenHeight, dpi;
    };
    for (const Phone& phone : {Phone{"android-phone", 1080, 421}, Phone{"iphone", 1170, 460}}) {
        SCOPED_TRACE(phone.device);
        Game game({"--assets", kControls, "--device", phone.device});
        game.ok({{"op", "wait"}, {"ms", 500}});
        askForTheStore(game);
        const double mmPerUnit = phone.screenHeight / 768 / phone.dpi * 25.4;
        const auto prompt = node(game, "gatePrompt");
        EXPECT_GE(prompt["bounds"][3].get<double>() * mmPerUnit, 6.0) << prompt.dump();
        const auto question = node(game, "gateQuestion");
        const double lines = double(gateAsked(game).size());
        EXPECT_GE(question["bounds"][3].get<double>() / lines * mmPerUnit, 6.0) << question.dump();
    }
}

// The second tap of a quick pair on the star lands on the dim layer while the gate grows in:
// it must not close the gate the first tap asked for.
TEST(ShellGate, ADoubleTapOnTheStarLeavesTheGateOpen) {
    for (double gap : {200, 330}) {
        SCOPED_TRACE(gap);
        Game game({"--assets", kControls});
        game.ok({{"op", "wait"}, {"ms", 500}});
        clickNamed(game, "rate_btn");
        game.ok({{"op", "wait"}, {"ms", gap}});
        clickNamed(game, "rate_btn");
        game.ok({{"op", "wait"}, {"ms", 700}});
        ASSERT_EQ(game.find("parentalGate").size(), 1u);
        answerGate(game);
        EXPECT_EQ(eventsOf(game, "url").size(), 1u) << "the gate still answers";
    }
}

// A family turns the gate off in the machine's settings file, read over the shipped settings;
// a file that is not settings is left out (said in the log) and the gate stays.
TEST(ShellGate, TheMachinesSettingsFileTurnsTheGateOffOverTheShippedSettings) {
    TempDir dir;
    struct Case {
        std::string text;
        bool gate;
    } cases[] = {{R"({"parentalGate": false})", false}, {R"({"parentalGate": fal)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir.path() / "settings.json";
        std::ofstream(file) << c.text;
        Game game({"--assets", kControls, "--settings", file.string()});
        game.ok({{"op", "wait"}, {"ms", 500}});
        EXPECT_EQ(eventsOf(game, "log").size(), c.gate ? 1u : 0u);
        askForTheStore(game);
        EXPECT_EQ(game.find("parentalGate").size(), c.gate ? 1u : 0u);
        EXPECT_EQ(eventsOf(game, "url").size(), c.gate ? 0u : 1u);
    }
}

TEST(ShellGate, TheFinishedFacesStarAsksAGrownUpFirst) {
    Game game;
    paintLevel1(game);
    ASSERT_EQ(frameOf(game, "mcCheese"), 10);
    askForTheStore(game);
    EXPECT_TRUE(eventsOf(game, "url").empty());
    ASSERT_EQ(game.find("parentalGate").size(), 1u);
    answerGate(game);
    const auto urls = eventsOf(game, "url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["target"], "_blank");
}

}  // namespace
}  // namespace fp::e2e
