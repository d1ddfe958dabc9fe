// The played game's window made bigger (as a user drags its corner): the frames are drawn at
// the window's new pixels, as sharp as a window opened at that size draws them, and a real
// click lands on the button under the pointer.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PixelDifference.hpp"
#include "RealWindow.hpp"
#include "StageSupport.hpp"
#include "XWindow.hpp"

namespace fp::e2e {
namespace {

constexpr char kTitle[] = "Face Paint";
constexpr int kWide = 2048, kHigh = 1536;  // twice the design size
// A frame drawn small and scaled up passes the usual slack on a calm screen (its soft edges
// differ only a little, at every edge): a sharp window must be this close.
constexpr int kSharpSlack = 12;

// A played game (no automation) alone on an Xvfb with `xvfb` arguments, read back and
// clicked with a real pointer.
class PlayedWindow {
public:
    explicit PlayedWindow(std::vector<std::string> xvfb)
        : display_(std::move(xvfb)),
          reader_(display_.name()),
          // Xvfb says its density through the core protocol only, which SDL reads with RandR off.
          game_({"--assets", FP_ASSETS_DIR}, false,
                {{"SDL_VIDEODRIVER", "x11"},
                 {"DISPLAY", display_.name()},
                 {"SDL_VIDEO_X11_XRANDR", "0"}}) {}
    ~PlayedWindow() {
        game_.sendSignal(SIGTERM);
        EXPECT_EQ(game_.waitExit(), 0);
    }

    // The window's pixels; waits for it to be mapped.
    PngPixels read() {
        PngPixels shown;
        const auto deadline = std::chrono::steady_clock::now() + Game::kAnswerTimeout;
        while (!shown.ok && std::chrono::steady_clock::now() < deadline) {
            shown = reader_.read(kTitle);
            if (!shown.ok) sleepMs(20);
        }
        return shown;
    }
    bool resize(int width, int height) { return reader_.resize(kTitle, width, height); }

    // A real press and release at a point in stage units, through the window's present size.
    void click(std::pair<double, double> at) {
        auto mouse = pointerOn(display_.name());
        ASSERT_TRUE(mouse->attach(kTitle));
        mouse->move(at.first * mouse->width() / 1024.0, at.second * mouse->height() / 768.0);
        sleepMs(50);
        mouse->button(true);
        sleepMs(50);
        mouse->button(false);
    }

private:
    XDisplay display_;
    WindowReader reader_;
    Game game_;
};

// Waits until `resized` shows what `reference` shows (both on the real clock, so either may
// still be drawing); returns the last share of pixels that differed by more than the sharp
// slack.
double settleOnSamePixels(PlayedWindow& resized, PlayedWindow& reference) {
    double share = 1;
    const auto deadline = std::chrono::steady_clock::now() + Game::kAnswerTimeout;
    while (share > kMostDiffering && std::chrono::steady_clock::now() < deadline) {
        share = differingShare(resized.read(), reference.read(), kSharpSlack);
        if (share > kMostDiffering) sleepMs(100);
    }
    return share;
}

TEST(WindowResize, AResizedWindowDrawsSharpAtItsPixelsAndClicksLandOnTheButtonUnderThem) {
    const auto play = [] {
        Game game({"--assets", FP_ASSETS_DIR});
        game.ok({{"op", "wait"}, {"ms", 500}});
        return centreOf(node(game, "playBtn"));
    }();
    // Opened at twice the design size on a dense display: its first frame is drawn whole there.
    PlayedWindow reference({"-screen", "0", "3840x2160x24", "-dpi", "192"});
    PlayedWindow resized({"-screen", "0", "2560x1600x24", "-dpi", "96"});
    const PngPixels opened = resized.read();
    ASSERT_TRUE(opened.ok);
    ASSERT_EQ(opened.width, 1024);
    ASSERT_TRUE(resized.resize(kWide, kHigh));

    const PngPixels title = reference.read();
    ASSERT_EQ(title.width, kWide);
    EXPECT_LE(settleOnSamePixels(resized, reference), kMostDiffering)
        << "the resized window shows other pixels than one opened at its size";

    reference.click(play);
    resized.click(play);
    EXPECT_LE(settleOnSamePixels(resized, reference), kMostDiffering)
        << "a click in the resized window did not do what it does in one opened at its size";
    EXPECT_GT(differingShare(reference.read(), title), kMostDiffering)
        << "the play button did not leave the title";
}

}  // namespace
}  // namespace fp::e2e
