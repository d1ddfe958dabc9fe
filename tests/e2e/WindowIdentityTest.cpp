// The game's window as docks see it, in a real X window (an Xvfb of the test's own when there
// is no display): its class is the menu entry's name (the application id, the entry's
// StartupWMClass too), and it carries the game's icon.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "XWindow.hpp"

namespace fp::e2e {

TEST(WindowIdentity, TheWindowsClassIsTheMenuEntrysNameAndItCarriesTheGamesIcon) {
    XDisplay display;
    WindowReader reader(display.name());
    Game game({"--assets", FP_ASSETS_DIR, "--show"}, true,
              {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}});
    game.ok({{"op", "tick"}});
    WindowReader::Identity identity;
    const auto deadline = std::chrono::steady_clock::now() + Game::kAnswerTimeout;
    // The window maps shortly after the first answer; a loaded machine may take a while.
    while (identity.iconWidth == 0 && std::chrono::steady_clock::now() < deadline) {
        game.ok({{"op", "tree"}});
        identity = reader.identity("Face Paint");
        if (identity.iconWidth == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(identity.windowClass, "com.facepaint.kids");
    EXPECT_EQ(identity.instance, "com.facepaint.kids");
    EXPECT_EQ(identity.iconWidth, 128);
}

}  // namespace fp::e2e
