// Outside effects of the real game reach the automation events, in order, each with its
// virtual time.
#include <gtest/gtest.h>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;

namespace {

Json takeEvents(Game& game) {
    const Json answer = game.ok({{"op", "events"}});
    return answer["events"];
}

}  // namespace

TEST(Events, TheGameAnnouncesItsScreenAndGreetsTheHost) {
    Game game({"--assets", FP_ASSETS_DIR});
    game.ok({{"op", "tick"}, {"frames", 3}});
    auto events = takeEvents(game);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0]["kind"], "screen");
    EXPECT_EQ(events[0]["name"], "SplashScreen");
    const Json* handshake = nullptr;
    double lastMs = 0;
    for (const auto& e : events) {
        ASSERT_TRUE(e["ms"].is_number()) << e.dump();
        EXPECT_GE(e["ms"].get<double>(), lastMs) << "in order of time";
        lastMs = e["ms"].get<double>();
        if (e["kind"] == "host" && !handshake) handshake = &e;
    }
    ASSERT_TRUE(handshake) << events.dump();
    EXPECT_EQ((*handshake)["command"], "QUORREL_API_INIT") << "the handshake comes first";
    EXPECT_EQ((*handshake)["payload"], Json::parse(R"({"version":"3.2"})"));
    for (const auto& e : takeEvents(game)) EXPECT_NE(e["kind"], "screen") << "handed out once";
}

TEST(Events, WithoutAHostNoHostTraffic) {
    Game game({"--assets", FP_ASSETS_DIR, "--no-host"});
    game.ok({{"op", "wait"}, {"ms", 1000}});
    for (const auto& e : takeEvents(game)) EXPECT_NE(e["kind"], "host") << e.dump();
}

TEST(Events, ActivationThroughANotificationReachesTheGame) {
    Game game({"--assets", FP_ASSETS_DIR});
    game.ok({{"op", "tick"}, {"frames", 3}});
    takeEvents(game);
    game.ok({{"op", "activate"}, {"notification", {{"__id__", "facepaint_tiger"}}}});
    game.ok({{"op", "wait"}, {"ms", 600}});
    // The reminder check runs 500 ms after each activation and asks the host what opened
    // the app.
    bool asked = false;
    for (const auto& e : takeEvents(game))
        asked = asked || (e["kind"] == "host" && e["command"] == "QUORREL_BASE_GET_LN_DATA");
    EXPECT_TRUE(asked);
}
