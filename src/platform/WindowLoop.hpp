#pragma once
// The game in its window: window events become pointer input (mouse and touch, in screen
// pixels), the hand cursor follows button-mode objects, ticks run at the frame rate on the
// real clock, and a frame is drawn and presented whenever something changed. F11 switches
// full screen on and off; a window of another size than the screen shows it stretched.
// UI thread only.

#include "platform/FramePainter.hpp"
#include "platform/GameSession.hpp"
#include "platform/ScreenSize.hpp"
#include "platform/SdlWindow.hpp"
#include "render/Image.hpp"

namespace fp::platform {

class WindowLoop {
public:
    WindowLoop(GameSession& session, SdlWindow& window, FramePainter& painter, PixelSize screen)
        : session_(session), window_(window), painter_(painter), screen_(screen) {
        session_.setRaiseWindow([this] { window_.raise(); });
    }
    ~WindowLoop() { session_.setRaiseWindow(nullptr); }
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Ticks, draws and handles input until the window is closed.
    void run();

    // Handles the window's pending events; false once it was asked to close.
    bool pumpEvents();
    // Draws what changed and presents it.
    void present();

private:
    void tick();
    void handle(const SDL_Event& event);
    void pointer(runtime::PointerAction action, double windowX, double windowY);

    GameSession& session_;
    SdlWindow& window_;
    FramePainter& painter_;
    PixelSize screen_;
    render::Image staging_;  // the screen at full size, when the window is smaller
    bool open_ = true;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace fp::platform
