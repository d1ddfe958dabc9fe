#pragma once
// A real mouse in the X display (the XTest extension): moves and presses arrive at the
// program through the X server like a user's, in a window's own pixels.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace fp::bench {

class XPointer {
public:
    XPointer() : display_(XOpenDisplay(nullptr)) {
        if (!display_) throw std::runtime_error("no X display");
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            throw std::runtime_error("the X display has no XTest");
    }
    ~XPointer() { XCloseDisplay(display_); }
    XPointer(const XPointer&) = delete;
    XPointer& operator=(const XPointer&) = delete;

    // Finds the top-level window titled `title` once it is shown (mapped); false when there
    // is none yet.
    bool attach(const std::string& title) {
        Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display_, children[i], &name) && name) {
                XWindowAttributes shown;
                if (title == name && XGetWindowAttributes(display_, children[i], &shown) &&
                    shown.map_state == IsViewable) {
                    Window ignored;
                    found = XTranslateCoordinates(display_, children[i], root, 0, 0, &x_, &y_,
                                                  &ignored);
                    width_ = shown.width;
                    height_ = shown.height;
                }
                XFree(name);
            }
        }
        if (children) XFree(children);
        return found;
    }

    // The attached window's size in pixels (it may be smaller than the screen it shows).
    int width() const { return width_; }
    int height() const { return height_; }

    void move(double x, double y) {
        XTestFakeMotionEvent(display_, -1, x_ + int(x), y_ + int(y), CurrentTime);
        XFlush(display_);
    }
    void button(bool down) {
        XTestFakeButtonEvent(display_, 1, down, CurrentTime);
        XFlush(display_);
    }

    // A real key press and release (held with Shift when `shifted`), to the window that has
    // the keyboard (without a window manager: the one under the pointer).
    void key(unsigned long keysym, bool shifted = false) {
        const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        XFlush(display_);
    }

private:
    Display* display_;
    int x_ = 0, y_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace fp::bench
