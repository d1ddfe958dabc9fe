// The keyboard, played through the real game: Tab and the arrow keys move a focus ring among
// the screen's controls and Enter or Space presses the one ringed; Esc closes the popup on
// top (the grown-ups' gate, with nothing done), else acts as the house button.
#include <gtest/gtest.h>

#include "FocusRing.hpp"
#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";

void key(Game& game, const char* name) {
    game.ok({{"op", "key"}, {"key", name}});
    game.ok({{"op", "tick"}});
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

// The host's card and alert take the keys before the game: Esc closes a closable ad card (the
// screen stays) and answers an alert with its "no", or with its one button; Enter takes the
// alert's first answer.
TEST(Keyboard, EscapeClosesTheHostsCardAndAnswersItsAlertBeforeTheGameHearsIt) {
    Game game({"--assets", FP_ASSETS_DIR, "--simulate-ads"});
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "playBtn");
    tick(game);
    game.clickCentre(game.find("Panle_mc3").at(0));
    tick(game);
    ASSERT_EQ(game.ok({{"op", "tree"}})["modal"], "ad");
    key(game, "tab");
    EXPECT_FALSE(ring(game)) << "the card keeps the keys from the game";
    key(game, "escape");
    auto tree = game.ok({{"op", "tree"}});
    EXPECT_TRUE(tree["modal"].is_null()) << "Esc closed the card";
    EXPECT_EQ(tree["screen"], "Player_Mask_3") << "and only the card";

    struct Case {
        Json args;
        const char* key;
        bool answer;
    } cases[] = {{{"Grown-ups", "Buy the full game?", "Yes", "No"}, "escape", false},
                 {{"Well done!", "You painted a tiger."}, "escape", true},
                 {{"Grown-ups", "Buy the full game?", "Yes", "No"}, "enter", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        game.ok({{"op", "kit-call"}, {"function", "UtilsAPI.alert"}, {"args", c.args}});
        tick(game);
        game.ok({{"op", "events"}});
        ASSERT_EQ(game.ok({{"op", "tree"}})["modal"], "alert");
        key(game, c.key);
        auto answers = eventsOf(game, "kit-callback");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]["args"], Json::array({c.answer}));
        EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "Player_Mask_3");
    }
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
