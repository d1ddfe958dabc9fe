#pragma once
// The game in its window: window events become pointer input (mouse and touch, in screen
// pixels), the hand cursor follows button-mode objects, ticks run at the frame rate on the
// real clock when the session has something to do in them (a tick with nothing to do is
// left out, so a still screen sleeps until input or the session's next deadline), and a
// frame is drawn and presented whenever something changed, on the beat of the display's
// refresh. Pointer moves wait for the next tick, present, press or release and
// are delivered once, at the latest position. F11 switches
// full screen on and off; a window of another size than the screen shows it stretched,
// unless the screen follows the window (setScreen from the resize handler).
// UI thread only.

#include <cstdint>
#include <functional>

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

    // Work that waits until the first frame is up, done in the loop's spare time: called
    // with a time on the session's clock to stop by, a step at least each time, until it
    // answers false. What it throws ends run().
    void setSpareWork(std::function<bool(double untilMs)> work) { spareWork_ = std::move(work); }

    // Called with the window's own pixel size each time it changes (a resize, full screen on
    // or off), before the frame at that size is drawn. Frames are drawn at the game's screen
    // size and shown scaled when the window's differs; this is where a painter that draws at
    // the window's real pixels takes its size from.
    void setResizeHandler(std::function<void(PixelSize window)> handler) {
        resizeHandler_ = std::move(handler);
    }
    // Upkeep beside the session's ticks (the sound device closed once quiet and opened again
    // ahead of a sound): called with the time after each of the child's inputs (`input`) and
    // before each wait; answers when it next wants to be called (infinity: after input only).
    void setUpkeep(std::function<double(double nowMs, bool input)> upkeep) {
        upkeep_ = std::move(upkeep);
    }
    // The game's screen from now on: frames are drawn at this size and pointer input is
    // mapped to it.
    void setScreen(PixelSize screen) { screen_ = screen; }

    // Ticks, draws and handles input until the window is closed; does the spare work while
    // it would wait.
    void run();

    // How many times run() woke from a wait so far.
    std::uint64_t wakes() const { return wakes_; }

    // Handles the window's pending events; false once it was asked to close.
    bool pumpEvents();
    // Delivers the waiting pointer move, draws what changed and presents it; false when
    // nothing was presented.
    bool present();

private:
    void tick();
    // Waits up to `ms` (infinity: no limit) for the window's next event, to the microsecond
    // when asked (a present on the display's beat); true when the time ran out with none.
    bool waitFor(double ms, bool toTheMicrosecond);
    void handle(const SDL_Event& event);
    void key(const SDL_KeyboardEvent& event);
    void pointer(runtime::PointerAction action, double windowX, double windowY);
    void keepMove(double windowX, double windowY) {
        movePending_ = true;
        moveX_ = windowX;
        moveY_ = windowY;
    }
    void deliverMove();
    // Tells the upkeep of the child's input.
    void input(Uint32 eventType);

    GameSession& session_;
    SdlWindow& window_;
    FramePainter& painter_;
    PixelSize screen_;
    render::Image staging_;  // the screen at full size, when the window is smaller
    bool open_ = true;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool movePending_ = false;
    double moveX_ = 0, moveY_ = 0;  // window pixels
    std::function<bool(double)> spareWork_;
    std::function<void(PixelSize)> resizeHandler_;
    std::function<double(double, bool)> upkeep_;
    PixelSize shownSize_;  // the window's pixel size the last frame was drawn for
    std::uint64_t wakes_ = 0;
    // A tick, input or spare work since the last present: its changes are worth a wake.
    bool drawWanted_ = true;
};

}  // namespace fp::platform
