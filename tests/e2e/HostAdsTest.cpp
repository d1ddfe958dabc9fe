// Ads through the real binary. By default the desktop host has none: a FREE level simply
// opens and the way back is straight. With --simulate-ads, while an ad card is up the game
// gets no pointer input, the events record its opening and closing, and its close button
// closes it.
#include <gtest/gtest.h>

#include "ShellSupport.hpp"

namespace fp::e2e {
namespace {

std::vector<Json> adEvents(const Json& events) {
    std::vector<Json> found;
    for (const auto& e : events)
        if (e["kind"] == "ad") found.push_back(e);
    return found;
}

}  // namespace

TEST(HostAds, ByDefaultNoAdShowsAndAFreeLevelSimplyOpens) {
    Game game({"--assets", FP_ASSETS_DIR});
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "playBtn");
    game.ok({{"op", "tick"}});
    game.ok({{"op", "events"}});
    game.clickCentre(game.find("Panle_mc3").at(0));
    game.ok({{"op", "tick"}});
    auto events = game.ok({{"op", "events"}})["events"];
    EXPECT_EQ(screensIn(events), std::vector<std::string>{"Player_Mask_3"});
    EXPECT_EQ(commandsIn(events, "QUORREL_SHOW_EMBED_UI_AD").size(), 1u) << "still asked for";
    EXPECT_TRUE(game.ok({{"op", "tree"}})["modal"].is_null());

    // The house button at once, no card in the way.
    game.clickCentre(game.find("btn_home").at(0));
    game.ok({{"op", "tick"}});
    events = game.ok({{"op", "events"}})["events"];
    EXPECT_EQ(screensIn(events), std::vector<std::string>{"SplashScreen"});
    EXPECT_TRUE(game.ok({{"op", "tree"}})["modal"].is_null());
    game.ok({{"op", "wait"}, {"ms", 6000}});
    EXPECT_TRUE(adEvents(game.ok({{"op", "events"}})["events"]).empty());
    EXPECT_EQ(game.ok({{"op", "kit-call"}, {"function", "AdAPI.videoAdIsSet"}})["result"], false);
}

TEST(HostAds, ASimulatedAdCardKeepsInputFromTheGameUntilItsCloseButtonClosesIt) {
    Game game({"--assets", FP_ASSETS_DIR, "--simulate-ads"});
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "playBtn");
    game.ok({{"op", "tick"}});
    game.ok({{"op", "events"}});
    // The badged panel asks for an embedded ad; the same tap still opens the level.
    game.clickCentre(game.find("Panle_mc3").at(0));
    game.ok({{"op", "tick"}});
    auto events = game.ok({{"op", "events"}})["events"];
    EXPECT_EQ(screensIn(events), std::vector<std::string>{"Player_Mask_3"});
    auto opened = adEvents(events);
    ASSERT_EQ(opened.size(), 1u) << events.dump();
    EXPECT_EQ(opened[0]["ad"], "embedded-ui");
    EXPECT_EQ(opened[0]["state"], "open");
    EXPECT_EQ(game.ok({{"op", "tree"}})["modal"], "ad");

    // The home button under the card does nothing.
    game.clickCentre(game.find("btn_home").at(0));
    game.ok({{"op", "tick"}});
    events = game.ok({{"op", "events"}})["events"];
    EXPECT_TRUE(screensIn(events).empty()) << events.dump();

    // The close button sits in the card's top right corner (at 1024 x 768).
    game.ok({{"op", "click"}, {"x", 771}, {"y", 202}});
    game.ok({{"op", "tick"}});
    events = game.ok({{"op", "events"}})["events"];
    auto closed = adEvents(events);
    ASSERT_EQ(closed.size(), 1u) << events.dump();
    EXPECT_EQ(closed[0]["state"], "closed");
    EXPECT_TRUE(screensIn(events).empty()) << "the closing tap is the card's alone";
    EXPECT_TRUE(game.ok({{"op", "tree"}})["modal"].is_null());

    game.clickCentre(game.find("btn_home").at(0));
    game.ok({{"op", "tick"}});
    EXPECT_EQ(screensIn(game.ok({{"op", "events"}})["events"]),
              std::vector<std::string>{"SplashScreen"});
}

}  // namespace fp::e2e
