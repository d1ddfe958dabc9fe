#pragma once
// A real X display for window tests, and the pixels of a window on it (kept apart from the
// tests: Xlib's macros clash with gtest's names).
#include <sys/types.h>

#include <string>
#include <vector>

#include "ShellSupport.hpp"

namespace fp::e2e {

// The X display the game's window opens on: DISPLAY when there is one, else an Xvfb started
// here and stopped at the end. Given Xvfb arguments of its own (a screen size, a density),
// always an Xvfb started with them.
class XDisplay {
public:
    explicit XDisplay(std::vector<std::string> xvfbArguments = {});
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
};

// Reads the pixels of the top-level window with a given title.
class WindowReader {
public:
    explicit WindowReader(const std::string& display);
    ~WindowReader();
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    // The window's pixels as 0xRRGGBB; not ok when no such window is shown.
    PngPixels read(const std::string& title);

    // What the window tells docks about itself: its WM_CLASS (instance and class names) and
    // the width of the widest icon in its _NET_WM_ICON; empty and 0 for what it has not set.
    struct Identity {
        std::string instance, windowClass;
        int iconWidth = 0;
    };
    Identity identity(const std::string& title);

    // Resizes the window with a given title as a window manager or a user would, moving it to
    // the screen's top left corner; false when there is no such window.
    bool resize(const std::string& title, int width, int height);

private:
    void* display_;  // the Xlib Display
};

}  // namespace fp::e2e
