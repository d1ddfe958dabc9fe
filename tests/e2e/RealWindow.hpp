#pragma once
// The real game in a real window, driven by a real mouse: an X display (an Xvfb of the
// test's own when there is none; CI has no display), the game in automation with its window shown
// (`--show`) on it, and the XTest pointer moving and pressing in the window's own pixels, so that
// input takes the path a player's does (X server, SDL, the window loop). Automation reads what
// happened and runs the ticks.
//
//   RealWindow w("android-phone");
//   w.click(w.centre("playBtn"));   // a real press and release, in stage units
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "StageSupport.hpp"
#include "XWindow.hpp"
#include "beside/XPointer.hpp"

namespace fp::e2e {

inline void sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A real pointer on `display`, opened through DISPLAY for that moment only, so that the next
// XDisplay starts an X server of its own again.
inline std::unique_ptr<bench::XPointer> pointerOn(const std::string& display) {
    const char* was = std::getenv("DISPLAY");
    const std::optional<std::string> before = was ? std::optional<std::string>(was) : std::nullopt;
    ::setenv("DISPLAY", display.c_str(), 1);
    auto pointer = std::make_unique<bench::XPointer>();
    if (before)
        ::setenv("DISPLAY", before->c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    return pointer;
}

class RealWindow {
public:
    // The game on `profile` ("" for the desktop), with `args` besides.
    explicit RealWindow(const std::string& profile, std::vector<std::string> args = {}) {
        args.push_back("--show");
        if (!profile.empty()) args.insert(args.end(), {"--device", profile});
        Game::Launch launch;
        launch.environment = {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display_.name()}};
        game_ = std::make_unique<Game>(args, launch);
        mouse_ = pointerOn(display_.name());
        for (int i = 0; i < 200 && !mouse_->attach("Face Paint"); ++i) sleepMs(50);
        if (!mouse_->attach("Face Paint")) throw std::runtime_error("no game window");
        // The window may be smaller than the emulated screen, fitted into the display.
        pixelsPerUnitX_ = mouse_->width() / 1024.0;
        pixelsPerUnitY_ = mouse_->height() / 768.0;
        game_->ok({{"op", "wait"}, {"ms", 500}});
    }

    Game& game() { return *game_; }

    // The real pointer, at a point in stage units; each lets the window loop take the event
    // and then runs one tick.
    void move(std::pair<double, double> at) {
        mouse_->move(at.first * pixelsPerUnitX_, at.second * pixelsPerUnitY_);
        settle();
    }
    void down() {
        mouse_->button(true);
        settle();
    }
    void up() {
        mouse_->button(false);
        settle();
    }
    void click(std::pair<double, double> at) {
        move(at);
        down();
        up();
    }
    // A real key (with Shift when `shifted`); the pointer must be over the window.
    void key(unsigned long keysym, bool shifted = false) {
        mouse_->key(keysym, shifted);
        settle();
    }
    // Moves by whole window pixels from `from` (for a finger's jitter).
    void nudge(std::pair<double, double> from, int dx, int dy) {
        mouse_->move(from.first * pixelsPerUnitX_ + dx, from.second * pixelsPerUnitY_ + dy);
        settle();
    }

    std::pair<double, double> centre(const std::string& name) {
        return centreOf(node(*game_, name));
    }
    void tick(int frames = 1) { e2e::tick(*game_, frames); }

private:
    // The window loop takes the window's events every few milliseconds while it waits for a
    // request; a tick then delivers the latest move.
    void settle() {
        sleepMs(25);
        tick();
    }

    XDisplay display_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<bench::XPointer> mouse_;
    double pixelsPerUnitX_ = 1, pixelsPerUnitY_ = 1;
};

}  // namespace fp::e2e
