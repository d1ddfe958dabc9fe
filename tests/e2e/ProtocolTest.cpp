// The automation protocol as a test sees it from outside the real binary.
#include <gtest/gtest.h>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;

namespace {

const std::vector<std::string> kBasic = {"--assets", FP_FIXTURES_DIR "/assets-basic"};

}  // namespace

TEST(Protocol, TickAndWaitCountTicksOnTheVirtualClock) {
    Game game(kBasic);
    auto first = game.ok({{"op", "tick"}});
    EXPECT_EQ(first["tick"], 1);
    auto ms1 = first["ms"].get<double>();
    EXPECT_NEAR(ms1, 1000.0 / 30, 1.0);
    auto more = game.ok({{"op", "tick"}, {"frames", 29}});
    EXPECT_EQ(more["tick"], 30);
    EXPECT_NEAR(more["ms"].get<double>(), 1000, 1.0);
    auto waited = game.ok({{"op", "wait"}, {"ms", 500}});
    EXPECT_GE(waited["ms"].get<double>(), 1500 - 1e-3);
    EXPECT_LT(waited["ms"].get<double>(), 1500 + 1000.0 / 30);
    EXPECT_EQ(waited["tick"], 45);
}

TEST(Protocol, BadLinesAnswerOkFalseAndTheGameGoesOn) {
    Game game(kBasic);
    for (const char* line : {"hello", "{\"op\":\"fly\"}", "[]", "{\"op\":\"tick\",\"frames\":-2}",
                             "{\"op\":\"click\",\"x\":1}"}) {
        auto answer = game.send(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << answer.dump();
    }
    EXPECT_EQ(game.ok({{"op", "tick"}})["tick"], 1);
}

TEST(Protocol, DeeplyNestedRequestsDoNotCrashTheGame) {
    Game game(kBasic);
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    EXPECT_EQ(game.send(deep)["ok"], false);
    EXPECT_EQ(game.send(R"({"op":"remote-config","record":{"a":)" + deep + "}}")["ok"], true);
    EXPECT_EQ(game.ok({{"op", "tick"}})["tick"], 1);
}

TEST(Protocol, QuitAnswersAndExitsZero) {
    Game game(kBasic);
    EXPECT_EQ(game.request({{"op", "quit"}}), Json::parse(R"({"ok":true})"));
    EXPECT_EQ(game.waitExit(), 0);
    EXPECT_TRUE(game.pendingOutput().empty()) << "exactly one answer: " << game.pendingOutput();
}

TEST(Protocol, EndOfInputQuits) {
    Game game(kBasic);
    game.ok({{"op", "tick"}});
    game.closeInput();
    EXPECT_EQ(game.waitExit(), 0);
}

TEST(Startup, BrokenAssetsExitNonZeroNamingTheFile) {
    struct Case {
        const char* folder;
        const char* file;
    };
    const Case cases[] = {{"assets-broken-json", "bad.json"},
                          {"assets-broken-missing-art", "gone.svg"},
                          {"assets-broken-svg", ".svg"},
                          {"/no/such/assets", "/no/such/assets"}};
    for (const auto& c : cases) {
        std::string folder =
            c.folder[0] == '/' ? c.folder : FP_FIXTURES_DIR "/" + std::string(c.folder);
        Game game({"--assets", folder});
        auto code = game.waitExit();
        ASSERT_TRUE(code) << c.folder << " did not exit";
        EXPECT_NE(*code, 0) << c.folder;
        EXPECT_NE(game.errorText().find(c.file), std::string::npos)
            << c.folder << ": " << game.errorText();
        EXPECT_TRUE(game.pendingOutput().empty()) << "nothing on the answer stream";
    }
}

TEST(Startup, BadDeviceProfileExitsNonZeroSayingWhy) {
    Game game({"--assets", FP_FIXTURES_DIR "/assets-basic", "--device", "nokia-3310"});
    EXPECT_EQ(game.waitExit(), 2);
    EXPECT_NE(game.errorText().find("nokia-3310"), std::string::npos) << game.errorText();
}
