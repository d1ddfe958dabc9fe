// The played game's window on a dense display (an Xvfb of 192 dpi): as big to the eye as on
// a plain one, so twice the design size in pixels, drawn at that size.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <thread>

#include "XWindow.hpp"

namespace fp::e2e {

TEST(WindowDensity, OnADenseDisplayThePlayedGamesWindowGrowsWithTheDensity) {
    XDisplay display({"-screen", "0", "3840x2160x24", "-dpi", "192"});
    WindowReader reader(display.name());
    // Xvfb says its density through the core protocol only, which SDL reads with RandR off.
    Game game({"--assets", FP_ASSETS_DIR}, false,
              {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}, {"SDL_VIDEO_X11_XRANDR", "0"}});
    // The window maps once the game has started, which a loaded machine may take a while for.
    PngPixels window;
    const auto deadline = std::chrono::steady_clock::now() + Game::kAnswerTimeout;
    while (!window.ok && std::chrono::steady_clock::now() < deadline) {
        window = reader.read("Face Paint");
        if (!window.ok) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(window.ok) << "no window; " << game.errorText();
    EXPECT_EQ(window.width, 2048);
    EXPECT_EQ(window.height, 1536);
    game.sendSignal(SIGTERM);
    EXPECT_EQ(game.waitExit(), 0);
}

}  // namespace fp::e2e
