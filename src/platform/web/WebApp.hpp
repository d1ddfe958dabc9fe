#pragma once
// The game in the page: reads the assets the page copied in, installs the browser's
// services and stores and the host framework's stand-in, and runs the frame loop on
// requestAnimationFrame, ticking the runtime and then the host at the runtime's frame rate
// on the real clock. With `automation` the clock is virtual and only
// the automation requests (window.facepaint.automation) move it on.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/KeyboardEvent.hpp"

namespace fp::platform::web {

struct WebOptions {
    std::filesystem::path assets = "/assets";
    bool automation = false;
    int screenWidth = 1024;  // the canvas's pixels
    int screenHeight = 768;
    // The host's, as the desktop's --remote-config, --notification and --simulate-ads: a
    // remote configuration file the page copied in, the reminder the page was opened
    // through, simulated ad cards.
    std::filesystem::path remoteConfig;
    std::optional<int> notification;
    bool simulateAds = false;
    // The canvas renderer draws the game (not every kind of drawing is drawn yet).
    bool draw = false;
};

// The page's arguments: --screen WIDTH HEIGHT (the canvas's pixels), --automation, and for
// the host as on the desktop: --remote-config FILE, --notification ID, --simulate-ads; and
// --draw for the canvas renderer.
WebOptions webOptionsFrom(int argc, char** argv);

class WebApp {
public:
    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Starts the loop and returns; the page keeps the program running. Returns the exit code
    // of a start that failed (1: the assets cannot be read), else 0.
    int start();

    // One automation request line; the answer line.
    std::string automation(const std::string& line);

    static WebApp* running();

private:
    struct Parts;
    void frame();
    static void frameThunk(void* app);
    void makeHost();
    bool startDrawing();
    void draw();
    void key(runtime::Key key);
    void refreshOverlay();

    WebOptions options_;
    std::unique_ptr<Parts> parts_;
    double nextTickMs_ = 0;
    bool allArtDecoded_ = false;  // every drawing the page knows
    bool frameHeld_ = false;      // the last frame waits for art not decoded yet
    bool drawnOnce_ = false;
};

}  // namespace fp::platform::web
