// The keyboard and tap to hold in a real window, with real keys and a real mouse: what the
// window's own key and pointer events do, beside the automation's keys of KeyboardTest.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "FocusRing.hpp"
#include "RealWindow.hpp"

namespace fp::e2e {
namespace {

TEST(RealKeys, TabRingsEnterPressesAndEscapeGoesBackToTheTitle) {
    RealWindow w("");
    w.move({20, 20});  // the keys go to the window under the pointer
    w.key(XK_Tab);
    EXPECT_TRUE(ring(w.game())) << "Tab shows the ring";
    for (int i = 0; i < 8 && !ringed(w.game(), "playBtn"); ++i) w.key(XK_Tab, i % 2 == 1);
    ASSERT_TRUE(ringed(w.game(), "playBtn"));
    w.key(XK_Return);
    EXPECT_EQ(w.game().ok({{"op", "tree"}})["screen"], "GamePlay");
    w.key(XK_Escape);
    EXPECT_EQ(w.game().ok({{"op", "tree"}})["screen"], "SplashScreen");
}

TEST(RealKeys, WithTapToHoldAClickPicksThePencilUpAndTheMouseAloneTraces) {
    RealWindow w("", {"--tap-to-hold"});
    w.click(w.centre("playBtn"));
    w.game().ok({{"op", "wait"}, {"ms", 300}});
    w.click(w.centre("Panle_mc1"));
    waitOutModal(w.game());
    w.click(w.centre("p1"));
    const auto from = w.centre("p1"), to = w.centre("p2");
    for (int s = 1; s <= 4; ++s)
        w.move({from.first + (to.first - from.first) * s / 4,
                from.second + (to.second - from.second) * s / 4});
    EXPECT_EQ(frameOf(w.game(), "p2"), 2) << "reached with no button held";
    w.click(to);
    EXPECT_FALSE(node(w.game(), "ball_mc")["visible"]) << "the next click put it down";
}

}  // namespace
}  // namespace fp::e2e
