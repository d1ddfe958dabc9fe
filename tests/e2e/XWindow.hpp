#pragma once
// A real X display for window tests, and the pixels of a window on it (kept apart from the
// tests: Xlib's macros clash with gtest's names).
#include <sys/types.h>

#include <string>

#include "ShellSupport.hpp"

namespace fp::e2e {

// The X display the game's window opens on: DISPLAY when there is one, else an Xvfb started
// here and stopped at the end.
class XDisplay {
public:
    XDisplay();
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

private:
    void* display_;  // the Xlib Display
};

}  // namespace fp::e2e
