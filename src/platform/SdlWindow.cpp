#include "platform/SdlWindow.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fp::platform {

void SdlWindow::setWindowClass(const std::string& windowClass) {
    if (windowClass.empty()) return;
    ::setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
}

SdlWindow::SdlWindow(const std::string& title, int width, int height, bool fullscreen) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as finger events
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(SDL_GetError());
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(error);
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    bindSurface();
}

SdlWindow::~SdlWindow() {
    releaseSurface();
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::releaseSurface() {
    if (cairo_) cairo_surface_destroy(cairo_);
    cairo_ = nullptr;
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = nullptr;
    surface_ = nullptr;
}

// Draws straight into the window's pixels when they are 32-bit XRGB/ARGB (cairo's RGB24
// layout); any other format gets a 32-bit staging surface that present() converts.
void SdlWindow::bindSurface() {
    releaseSurface();
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) throw std::runtime_error(std::string("no window surface: ") + SDL_GetError());
    width_ = surface_->w;
    height_ = surface_->h;
    SDL_Surface* pixels = surface_;
    Uint32 format = surface_->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        staging_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
        if (!staging_) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        pixels = staging_;
    }
    cairo_ =
        cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels->pixels),
                                            CAIRO_FORMAT_RGB24, width_, height_, pixels->pitch);
    resized_ = true;
}

cairo_surface_t* SdlWindow::target() {
    if (!surface_) bindSurface();
    return cairo_;
}

bool SdlWindow::takeResized() {
    bool was = resized_;
    resized_ = false;
    return was;
}

void SdlWindow::present(const std::vector<PixelRect>& rects) {
    if (!surface_ || rects.empty()) return;
    cairo_surface_flush(cairo_);
    std::vector<SDL_Rect> sdlRects;
    sdlRects.reserve(rects.size());
    for (const auto& r : rects) sdlRects.push_back({r.x, r.y, r.width, r.height});
    if (staging_)
        for (auto& r : sdlRects) SDL_BlitSurface(staging_, &r, surface_, &r);
    SDL_UpdateWindowSurfaceRects(window_, sdlRects.data(), static_cast<int>(sdlRects.size()));
}

void SdlWindow::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_Cursor* cursor = hand ? hand_ : arrow_;
    if (cursor) SDL_SetCursor(cursor);
}

void SdlWindow::setPointerHidden(bool hidden) {
    if (hidden == pointerHidden_) return;
    pointerHidden_ = hidden;
    SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void SdlWindow::setWindowedSize(PixelSize size) {
    windowedSize_ = size;
}

void SdlWindow::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A window manager gives back the size the window was made with, which for one made
    // filling the screen is the whole screen again; from then on it keeps the window's own.
    if (full && windowedSize_.width > 0) {
        SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        windowedSize_ = {};
    }
    releaseSurface();  // the window surface changes with the size
}

void SdlWindow::setIcon(const render::Image& icon) {
    if (icon.empty()) return;
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return;
    // SDL takes straight alpha; the renderer's pixels are premultiplied.
    for (int y = 0; y < icon.height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < icon.width(); ++x) {
            const Uint32 p = icon.pixel(x, y);
            const Uint32 a = p >> 24;
            if (a == 0) {
                row[x] = 0;
                continue;
            }
            auto straight = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = a << 24 | straight((p >> 16) & 0xFF) << 16 | straight((p >> 8) & 0xFF) << 8 |
                     straight(p & 0xFF);
        }
    }
    SDL_SetWindowIcon(window_, pixels);
    SDL_FreeSurface(pixels);
}

void SdlWindow::raise() {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlWindow::handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != id()) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        releaseSurface();  // the old surface is gone; target() binds the new one
    } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        resized_ = true;
    }
}

double SdlWindow::refreshIntervalMs() const {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1000.0 / mode.refresh_rate;
    return 1000.0 / 60;
}

}  // namespace fp::platform
