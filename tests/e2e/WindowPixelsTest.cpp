// The game in a real X window (an Xvfb of the test's own when there is no display): right
// after a tick, the window's own pixels show what a whole redraw of that tick shows, on
// every screen and host overlay a player meets. Screenshots always redraw whole, so only
// the window's pixels show what the frame-by-frame drawing left there.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "PixelDifference.hpp"
#include "StageSupport.hpp"
#include "XWindow.hpp"

namespace fp::e2e {
namespace {

// The desktop host shows its simulated ad cards only when asked to, in builds that can be.
std::vector<std::string> adOptions() {
    std::unique_ptr<FILE, int (*)(FILE*)> help(::popen(FP_BINARY " --help", "r"), ::pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (help && std::fgets(buffer.data(), int(buffer.size()), help.get())) text += buffer.data();
    if (text.find("--simulate-ads") != std::string::npos) return {"--simulate-ads"};
    return {};
}

class WindowPixels : public ::testing::Test {
protected:
    WindowPixels()
        : reader_(display_.name()),
          game_(arguments(), true, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display_.name()}}) {}

    static std::vector<std::string> arguments() {
        std::vector<std::string> args = {"--assets", FP_ASSETS_DIR, "--show"};
        for (auto& a : adOptions()) args.push_back(a);
        return args;
    }

    // Ticks `frames` times, one frame a request, so the window presents after each.
    void ticks(int frames) {
        for (int i = 0; i < frames; ++i) tick(game_);
    }

    // The window, as presented after the last request, against a whole redraw of the same
    // tick.
    void expectWindowShowsWholeRedraw(const std::string& what) {
        SCOPED_TRACE(what);
        // An answer comes before the present that follows its request: one more request
        // and its answer, and that present is done.
        game_.ok({{"op", "tree"}});
        PngPixels window;
        for (int i = 0; i < 100 && !window.ok; ++i) {  // the window maps shortly after start
            window = reader_.read("Face Paint");
            if (!window.ok) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        expectSameAsWholeRedraw(window);
    }

    // `window`'s pixels against a whole redraw of the game's current tick.
    void expectSameAsWholeRedraw(const PngPixels& window) {
        ASSERT_TRUE(window.ok) << "no window";
        const std::string path = game_.tempPath("whole.png");
        game_.ok({{"op", "screenshot"}, {"path", path}});
        const PngPixels whole = readPng(path);
        ASSERT_TRUE(whole.ok);
        EXPECT_LE(differingShare(window, whole), kMostDiffering)
            << "the window shows other pixels than a whole redraw";
    }

    // The window as it is now, with no request in between, against a whole redraw.
    void expectWindowShowsWholeRedrawAlready(const std::string& what) {
        SCOPED_TRACE(what);
        const PngPixels window = reader_.read("Face Paint");
        expectSameAsWholeRedraw(window);
    }

    Json modal() { return game_.ok({{"op", "tree"}})["modal"]; }
    Json kitCall(const std::string& function, Json args = Json::array()) {
        return game_.ok({{"op", "kit-call"}, {"function", function}, {"args", std::move(args)}});
    }

    XDisplay display_;
    WindowReader reader_;
    Game game_;
};

TEST_F(WindowPixels, TheWindowShowsAWholeRedrawOnEveryScreenAndOverlay) {
    game_.ok({{"op", "wait"}, {"ms", 500}});
    ticks(3);
    expectWindowShowsWholeRedraw("the title");

    clickNamed(game_, "playBtn");
    ticks(4);
    expectWindowShowsWholeRedraw("the face picker");

    // The badged panel opens a FREE level behind an ad card.
    game_.clickCentre(game_.find("Panle_mc3").at(0));
    ticks(4);
    ASSERT_EQ(modal(), "ad");
    expectWindowShowsWholeRedraw("a FREE level behind its ad");
    game_.ok({{"op", "click"}, {"x", 771}, {"y", 202}});  // the card's close button
    ticks(4);
    ASSERT_TRUE(modal().is_null());
    expectWindowShowsWholeRedraw("a FREE level after its ad");

    // The house button goes back to the title through the scene-change ad.
    game_.clickCentre(game_.find("btn_home").at(0));
    ticks(4);
    ASSERT_EQ(modal(), "ad");
    expectWindowShowsWholeRedraw("the title behind the scene-change ad");
    game_.ok({{"op", "click"}, {"x", 771}, {"y", 202}});
    waitOutModal(game_);
    ticks(6);
    expectWindowShowsWholeRedraw("the title after the scene-change ad");

    paintLevel1(game_);
    ASSERT_EQ(frameOf(game_, "mcCheese"), 10);
    ticks(4);
    expectWindowShowsWholeRedraw("the finished face");

    // Saving says how it went in a toast over the still face.
    clickNamed(game_, "save_btn");
    game_.ok({{"op", "wait"}, {"ms", 1000}});
    ticks(3);
    expectWindowShowsWholeRedraw("a toast on a still screen");
    game_.ok({{"op", "wait"}, {"ms", 6000}});
    ticks(3);
    expectWindowShowsWholeRedraw("the still screen after its toast");

    kitCall("UtilsAPI.alert", {"Grown-ups", "Buy the full game?", "Yes", "No"});
    ticks(4);
    ASSERT_EQ(modal(), "alert");
    expectWindowShowsWholeRedraw("an alert");
    game_.ok({{"op", "click"}, {"x", 386}, {"y", 510}});  // its no button
    ticks(4);
    expectWindowShowsWholeRedraw("after the alert");

    kitCall("AdAPI.showVideoAd");
    ticks(4);
    ASSERT_EQ(modal(), "ad");
    expectWindowShowsWholeRedraw("the video ad's countdown");
    game_.ok({{"op", "wait"}, {"ms", 2000}});
    ticks(2);
    expectWindowShowsWholeRedraw("the video ad's countdown, later");
    waitOutModal(game_);
    ticks(4);
    expectWindowShowsWholeRedraw("after the video ad");

    clickNamed(game_, "rate_btn");
    game_.ok({{"op", "wait"}, {"ms", 700}});
    ticks(3);
    ASSERT_FALSE(game_.find("parentalGate").empty());
    expectWindowShowsWholeRedraw("the grown-ups' gate");
}

// A move that runs no tick (the held brush follows the pointer at once) is drawn too: in the
// frame before the next request's answer, or, with no request after it, soon after it.
TEST_F(WindowPixels, TheWindowShowsAMoveWithoutATick) {
    openLevel(game_, 1);
    const auto at = trace(game_, 15, 15, true);
    pointer(game_, "up", at);
    tick(game_);
    clickNamed(game_, "pan_brust1");
    tick(game_);
    const Json area = node(game_, "hit1");
    const auto& b = area.at("bounds");
    const std::pair<double, double> left{b[0].get<double>() + b[2].get<double>() * 0.3,
                                         b[1].get<double>() + b[3].get<double>() / 2};
    const std::pair<double, double> right{b[0].get<double>() + b[2].get<double>() * 0.7,
                                          b[1].get<double>() + b[3].get<double>() / 2};
    pointer(game_, "move", left);
    expectWindowShowsWholeRedraw("a move, then a request");
    pointer(game_, "move", right);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    expectWindowShowsWholeRedrawAlready("a move, then a pause");
}

}  // namespace
}  // namespace fp::e2e
