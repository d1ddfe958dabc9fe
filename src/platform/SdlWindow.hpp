#pragma once
// The game's window: an SDL window whose own surface is drawn on the CPU by cairo and
// presented by rectangles (no GPU texture: all drawing is on the CPU, and a software GL
// would only add memory and time). UI thread only.

#include <SDL.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/ScreenSize.hpp"
#include "render/Image.hpp"
#include "render/Renderer.hpp"

namespace fp::platform {

using render::PixelRect;

class SdlWindow {
public:
    // Opens a window of `width` x `height` pixels, or one that fills the screen. Throws
    // std::runtime_error saying why when SDL can give no window.
    SdlWindow(const std::string& title, int width, int height, bool fullscreen = false);

    // The class of the program's windows (X11's WM_CLASS, Wayland's app id), so docks match
    // them to the menu entry of that name (by default SDL names them after the program's
    // file). To be called before SDL's video is first set up, which is when SDL reads it; the
    // environment's SDL_VIDEO_X11_WMCLASS or SDL_VIDEO_WAYLAND_WMCLASS still wins.
    static void setWindowClass(const std::string& windowClass);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The cairo surface to draw the next frame into, at window pixels. It stays valid until
    // the next call of target() after a resize.
    cairo_surface_t* target();
    // True once after the window's size changed (the whole frame must be drawn again).
    bool takeResized();
    // Shows the drawn rectangles on screen.
    void present(const std::vector<PixelRect>& rects);

    int width() const { return width_; }
    int height() const { return height_; }
    void setHandCursor(bool hand);
    // Hides the system's pointer arrow (the game draws its own cursor) or shows it again.
    void setPointerHidden(bool hidden);
    // Switches between filling the screen and the window it had before.
    void toggleFullscreen();
    // The size the window takes when it leaves full screen (for a window made filling it).
    void setWindowedSize(PixelSize size);
    // Shows the window and brings it in front of the others.
    void raise();
    // The picture docks show for the window (premultiplied ARGB, as the renderer draws);
    // nothing happens for an empty one.
    void setIcon(const render::Image& icon);
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // Milliseconds between two refreshes of the display the window is on (60 Hz when the
    // display does not say).
    double refreshIntervalMs() const;

    // Window-size events go here (the loop forwards every event of this window).
    void handle(const SDL_Event& event);

private:
    void bindSurface();
    void releaseSurface();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own, not owned
    SDL_Surface* staging_ = nullptr;  // when the window's format is not 32-bit RGB
    cairo_surface_t* cairo_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool pointerHidden_ = false;
    bool resized_ = true;
    int width_ = 0, height_ = 0;
    PixelSize windowedSize_;  // for the first leaving of full screen; none: the manager's
};

}  // namespace fp::platform
