#pragma once
// The game in the page: reads the assets the page copied in, installs the browser's
// services and stores, and runs the frame loop on requestAnimationFrame, ticking at the
// runtime's frame rate on the real clock. With `automation` the clock is virtual and only
// the automation requests (window.facepaint.automation) move it on.

#include <filesystem>
#include <memory>
#include <string>

namespace fp::platform::web {

struct WebOptions {
    std::filesystem::path assets = "/assets";
    bool automation = false;
    int screenWidth = 1024;   // the canvas's pixels
    int screenHeight = 768;
};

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

    WebOptions options_;
    std::unique_ptr<Parts> parts_;
    double nextTickMs_ = 0;
};

}  // namespace fp::platform::web
