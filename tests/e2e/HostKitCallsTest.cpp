// The kit functions the game never calls, called through the real binary with `kit-call`:
// the host's alert and video cards are modal and call back, the video ads can be turned
// off, the rate fallback opens the store page, and only the table's names are called.
#include <gtest/gtest.h>

#include <fstream>

#include "ShellSupport.hpp"

namespace fp::e2e {
namespace {

Json kitCall(Game& game, const std::string& function, Json args = Json::array()) {
    return game.ok(
        {{"op", "kit-call"}, {"function", function}, {"args", std::move(args)}})["result"];
}

std::vector<Json> callbacksIn(const Json& events) {
    std::vector<Json> found;
    for (const auto& e : events)
        if (e["kind"] == "kit-callback") found.push_back(e);
    return found;
}

// A game on its title screen, the host found, the events so far taken.
struct TitleGame {
    explicit TitleGame(std::vector<std::string> extra = {}) : game(argsWith(std::move(extra))) {
        game.ok({{"op", "wait"}, {"ms", 500}});
        game.ok({{"op", "events"}});
    }
    static std::vector<std::string> argsWith(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--assets", FP_ASSETS_DIR};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // A tap on the play button; the screens it led to.
    std::vector<std::string> tapPlay() {
        game.clickCentre(game.find("playBtn").at(0));
        game.ok({{"op", "tick"}});
        return screensIn(game.ok({{"op", "events"}})["events"]);
    }
    Json modal() { return game.ok({{"op", "tree"}})["modal"]; }

    Game game;
};

// The alert's buttons at 1024 x 768 (the centres of OverlayPainter::alertButtonRect): with a no
// button, no on the left and yes on the right; alone, yes in the middle.
constexpr double kButtonY = 510;
constexpr double kNoX = 386, kAloneX = 512;

}  // namespace

TEST(HostKitCalls, AnAlertKeepsInputFromTheGameAndCallsItsHandlerWithTheButtonChosen) {
    TitleGame t;
    EXPECT_TRUE(kitCall(t.game, "UtilsAPI.alert", {"Grown-ups", "Buy the full game?", "Yes", "No"})
                    .is_null());
    t.game.ok({{"op", "tick"}});
    auto events = t.game.ok({{"op", "events"}})["events"];
    ASSERT_EQ(commandsIn(events, "QUORREL_BASE_ALERT").size(), 1u) << events.dump();
    EXPECT_EQ(t.modal(), "alert");
    auto shot = t.game.tempPath("alert.png");
    t.game.ok({{"op", "screenshot"}, {"path", shot}});
    auto png = readPng(shot);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.at(512, 400) & 0xffffff, 0xffffffu) << "the white card is drawn";

    EXPECT_TRUE(t.tapPlay().empty()) << "the play button under the card does nothing";
    t.game.ok({{"op", "click"}, {"x", kNoX}, {"y", kButtonY}});
    t.game.ok({{"op", "tick"}});
    events = t.game.ok({{"op", "events"}})["events"];
    auto answers = callbacksIn(events);
    ASSERT_EQ(answers.size(), 1u) << events.dump();
    EXPECT_EQ(answers[0]["function"], "UtilsAPI.alert");
    EXPECT_EQ(answers[0]["args"], Json::array({false}));
    EXPECT_TRUE(t.modal().is_null());

    // One button (the default label): where "no" was is nothing; the middle is yes.
    kitCall(t.game, "UtilsAPI.alert", {"Well done!", "You painted a tiger."});
    t.game.ok({{"op", "tick"}});
    t.game.ok({{"op", "events"}});
    t.game.ok({{"op", "click"}, {"x", kNoX}, {"y", kButtonY}});
    t.game.ok({{"op", "tick"}});
    EXPECT_TRUE(callbacksIn(t.game.ok({{"op", "events"}})["events"]).empty());
    EXPECT_EQ(t.modal(), "alert");
    t.game.ok({{"op", "click"}, {"x", kAloneX}, {"y", kButtonY}});
    t.game.ok({{"op", "tick"}});
    answers = callbacksIn(t.game.ok({{"op", "events"}})["events"]);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["args"], Json::array({true}));

    EXPECT_EQ(t.tapPlay(), std::vector<std::string>{"GamePlay"});
}

TEST(HostKitCalls, AVideoAdCountsDownFiveSecondsWithInputBlockedThenCallsItsCompleteHandler) {
    TitleGame t({"--simulate-ads"});
    EXPECT_EQ(kitCall(t.game, "AdAPI.videoAdIsSet"), true);
    EXPECT_EQ(kitCall(t.game, "AdAPI.videoAdAvailable"), true);
    EXPECT_EQ(kitCall(t.game, "AdAPI.showVideoAd"), true);
    auto events = t.game.ok({{"op", "events"}})["events"];
    double openedAt = -1;
    for (const auto& e : events)
        if (e["kind"] == "ad" && e["ad"] == "video" && e["state"] == "open") openedAt = e["ms"];
    ASSERT_GE(openedAt, 0) << events.dump();
    EXPECT_EQ(t.modal(), "ad");

    t.game.ok({{"op", "wait"}, {"ms", 1000}});
    EXPECT_TRUE(t.tapPlay().empty()) << "the play button under the video does nothing";
    t.game.ok({{"op", "wait"}, {"ms", 3800}});
    EXPECT_EQ(t.modal(), "ad") << "still playing before 5 s";
    EXPECT_TRUE(callbacksIn(t.game.ok({{"op", "events"}})["events"]).empty());

    t.game.ok({{"op", "wait"}, {"ms", 300}});
    EXPECT_TRUE(t.modal().is_null());
    auto done = callbacksIn(t.game.ok({{"op", "events"}})["events"]);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]["function"], "AdAPI.showVideoAd");
    EXPECT_EQ(done[0]["args"], Json::array());
    EXPECT_NEAR(done[0]["ms"].get<double>() - openedAt, 5000, 70);
    EXPECT_EQ(t.tapPlay(), std::vector<std::string>{"GamePlay"});
}

TEST(HostKitCalls, WithoutVideoAdsTheHostAnswersFalseAndShowsNothing) {
    TitleGame t({"--simulate-ads", "--no-video-ads"});
    EXPECT_EQ(kitCall(t.game, "AdAPI.videoAdIsSet"), false);
    EXPECT_EQ(kitCall(t.game, "AdAPI.videoAdAvailable"), false);
    EXPECT_EQ(kitCall(t.game, "AdAPI.showVideoAd"), false);
    t.game.ok({{"op", "wait"}, {"ms", 6000}});
    EXPECT_TRUE(t.modal().is_null());
    const Json events = t.game.ok({{"op", "events"}})["events"];
    for (const auto& e : events) {
        EXPECT_NE(e["kind"], "ad") << e.dump();
        EXPECT_NE(e["kind"], "kit-callback") << e.dump();
    }
}

TEST(HostKitCalls, TheRateFallbackOpensTheStorePageBuiltFromTheStoreHostsAndThePackageId) {
    Game probe({"--assets", FP_ASSETS_DIR});  // only for its temp folder
    const auto device = probe.tempPath("ios-no-id.json");
    std::ofstream(device) << R"({"os":"iPhone OS 17.2","dpi":460,"width":2532,"height":1170})";
    TitleGame t({"--device", device});
    kitCall(t.game, "GameUtils.gotoRateMe");
    answerGate(t.game);
    auto events = t.game.ok({{"op", "events"}})["events"];
    auto detail = commandsIn(events, "QUORREL_SHOW_APP_DETAIL");
    ASSERT_EQ(detail.size(), 1u) << events.dump();
    EXPECT_EQ(detail[0]["payload"]["id"], "") << "no store id on this path";
    std::vector<std::string> urls;
    for (const auto& e : events)
        if (e["kind"] == "url") urls.push_back(e["url"]);
    EXPECT_EQ(urls,
              std::vector<std::string>{"http://apps.apple.com/search?term=com.facepaint.kids"});

    kitCall(t.game, "UtilsAPI.showAppDetail", {"1592643071"});
    auto opened = eventsOf(t.game, "url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "http://apps.apple.com/app/id1592643071");
}

TEST(HostKitCalls, TheStoreLogoShowsInTheTopRightCornerUntilHidden) {
    TitleGame t;
    auto blueAtLogo = [&](const std::string& name) {
        auto shot = t.game.tempPath(name);
        t.game.ok({{"op", "screenshot"}, {"path", shot}});
        auto png = readPng(shot);
        // The logo's blue, beside its white text.
        if (!png.ok) return false;
        const std::uint32_t p = png.at(920, 64);
        return (p & 0xff) > 220 && (p >> 16 & 0xff) < 40;
    };
    EXPECT_FALSE(blueAtLogo("before.png"));
    kitCall(t.game, "AppWallAPI.showLogo");
    EXPECT_TRUE(blueAtLogo("shown.png"));
    kitCall(t.game, "AppWallAPI.hideLogo");
    EXPECT_FALSE(blueAtLogo("hidden.png"));
}

TEST(HostKitCalls, ADeviceMessageReachesTheHandlerRegisteredThroughTheKit) {
    TitleGame t;
    kitCall(t.game, "UtilsAPI.registerDeviceMessageCallback");
    t.game.ok({{"op", "host-message"}, {"message", {{"key", "volume-up"}}}});
    t.game.ok({{"op", "tick"}});
    auto got = callbacksIn(t.game.ok({{"op", "events"}})["events"]);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["function"], "UtilsAPI.registerDeviceMessageCallback");
    EXPECT_EQ(got[0]["args"], Json::array({{{"key", "volume-up"}}}));
}

TEST(HostKitCalls, OnlyTheTablesFunctionsWithFittingArgumentsAreCalled) {
    TitleGame t;
    struct Case {
        Json request;
        const char* error;
    };
    const Case cases[] = {
        {{{"op", "kit-call"}, {"function", "UtilsAPI.showInfo"}, {"args", {"hi"}}},
         "no kit function \"UtilsAPI.showInfo\""},
        {{{"op", "kit-call"}, {"function", "Main.loadScreen"}}, "no kit function"},
        {{{"op", "kit-call"}, {"function", "UtilsAPI.alert"}, {"args", {1, "m"}}},
         "\"title\" must be a text"},
        {{{"op", "kit-call"}, {"function", "UtilsAPI.alert"}, {"args", {"t"}}},
         "\"message\" must be a text"},
        {{{"op", "kit-call"}, {"function", "AdAPI.showVideoAd"}, {"args", {"x"}}},
         "takes at most 0 arguments"},
    };
    for (const auto& c : cases) {
        auto answer = t.game.request(c.request);
        EXPECT_EQ(answer["ok"], false) << c.request.dump();
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << answer.dump();
    }
    t.game.ok({{"op", "tick"}});
    EXPECT_TRUE(t.modal().is_null()) << "a refused call showed nothing";
    const Json events = t.game.ok({{"op", "events"}})["events"];
    for (const auto& e : events)
        EXPECT_NE(e["kind"], "host") << "a refused call sent nothing: " << e.dump();
}

}  // namespace fp::e2e
