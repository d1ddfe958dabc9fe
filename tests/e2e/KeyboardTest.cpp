// The keyboard, played through the real game: Tab and the arrow keys move a focus ring among
// the screen's controls and Enter or Space presses the one ringed; Esc closes the popup on
// top (the grown-ups' gate, with nothing done), else acts as the house button.
#include <gtest/gtest.h>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";

void key(Game& game, const char* name) {
    game.ok({{"op", "key"}, {"key", name}});
    game.ok({{"op", "tick"}});
}

// The ring's bounds when it is shown, else none.
std::optional<Json> ring(Game& game) {
    auto rings = game.find("focusRing");
    if (rings.size() != 1 || !rings[0]["visible"]) return std::nullopt;
    return rings[0]["bounds"];
}

// Whether the shown ring goes round the one node named `name`.
bool ringed(Game& game, const std::string& name) {
    auto r = ring(game);
    auto nodes = game.find(name);
    if (!r || nodes.size() != 1) return false;
    const auto& b = nodes[0]["bounds"];
    const auto& o = *r;
    return o[0] <= b[0] && o[1] <= b[1] &&
           o[0].get<double>() + o[2].get<double>() >= b[0].get<double>() + b[2].get<double>() &&
           o[1].get<double>() + o[3].get<double>() >= b[1].get<double>() + b[3].get<double>();
}

// Tabs until the ring is on `name`; false when a round of the screen's controls never gets
// there.
bool tabTo(Game& game, const std::string& name) {
    for (int i = 0; i < 16; ++i) {
        key(game, "tab");
        if (ringed(game, name)) return true;
    }
    return false;
}

TEST(Keyboard, TabRingsTheTitlesControlsAndEnterPressesTheOneRinged) {
    Game game;
    game.ok({{"op", "wait"}, {"ms", 500}});
    ASSERT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen");
    EXPECT_FALSE(ring(game)) << "no ring before a key";
    ASSERT_TRUE(tabTo(game, "help_btn"));
    ASSERT_TRUE(tabTo(game, "playBtn")) << "Tab goes round";
    key(game, "right");
    EXPECT_FALSE(ringed(game, "playBtn")) << "Right goes on";
    key(game, "left");
    EXPECT_TRUE(ringed(game, "playBtn")) << "Left comes back";
    key(game, "enter");
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "GamePlay");
    EXPECT_TRUE(tabTo(game, "Panle_mc1")) << "the next screen's controls";
    key(game, "space");
    waitOutModal(game);
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "Player_Mask_1") << "Space presses too";
}

TEST(Keyboard, EscapeGoesHomeFromTheLevelsAndThePaintingAndDoesNothingOnTheTitle) {
    Game game;
    game.ok({{"op", "wait"}, {"ms", 500}});
    key(game, "escape");
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen");
    clickNamed(game, "playBtn");
    tick(game);
    key(game, "escape");
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen") << "from the levels";
    openLevel(game, 1);
    ASSERT_EQ(game.ok({{"op", "tree"}})["screen"], "Player_Mask_1");
    key(game, "escape");
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen") << "from a face";
}

// The gate keeps the keys to itself: the ring goes only among its digits, Esc closes it with
// nothing done, and the right digits pressed with Enter open the store.
TEST(Keyboard, TheGateIsAnsweredWithTheKeysAndEscapeClosesIt) {
    Game game({"--assets", kControls});
    game.ok({{"op", "wait"}, {"ms", 500}});
    ASSERT_TRUE(tabTo(game, "rate_btn"));
    key(game, "enter");
    game.ok({{"op", "wait"}, {"ms", 700}});
    ASSERT_EQ(game.find("parentalGate").size(), 1u);
    EXPECT_FALSE(tabTo(game, "btn_home")) << "the screen behind the gate is out of reach";
    key(game, "escape");
    game.ok({{"op", "wait"}, {"ms", 400}});
    EXPECT_TRUE(game.find("parentalGate").empty()) << "Esc closes the gate";
    EXPECT_TRUE(eventsOf(game, "url").empty()) << "with nothing done";

    ASSERT_TRUE(tabTo(game, "rate_btn"));
    key(game, "space");
    game.ok({{"op", "wait"}, {"ms", 700}});
    for (int digit : gateAsked(game)) {
        ASSERT_TRUE(tabTo(game, "gateDigit" + std::to_string(digit)));
        key(game, "enter");
    }
    game.ok({{"op", "wait"}, {"ms", 400}});
    EXPECT_EQ(eventsOf(game, "url").size(), 1u) << "the right digits open the store";
}

TEST(Keyboard, AKeyNotKnownIsRefused) {
    Game game;
    for (const char* name : {"f12", ""}) {
        auto answer = game.send(Json({{"op", "key"}, {"key", name}}).dump());
        EXPECT_FALSE(answer["ok"]) << name;
    }
}

}  // namespace
}  // namespace fp::e2e
