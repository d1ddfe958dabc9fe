#include "XWindow.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace fp::e2e {

XDisplay::XDisplay(std::vector<std::string> xvfbArguments) {
    const char* shown = std::getenv("DISPLAY");
    if (xvfbArguments.empty() && shown && *shown) {
        name_ = shown;
        return;
    }
    if (xvfbArguments.empty()) xvfbArguments = {"-screen", "0", "1280x1024x24"};
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(fds[0]);
        // The server goes with the test, however the test ends, and holds none of its output
        // open: an X server left behind would keep CTest waiting for the test's end.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str()};
        for (const auto& a : xvfbArguments) argv.push_back(a.c_str());
        argv.insert(argv.end(), {"-nolisten", "tcp", nullptr});
        ::execvp("Xvfb", const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c = 0;
    // Xvfb writes its display number and a newline once it takes connections.
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
}

XDisplay::~XDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

WindowReader::WindowReader(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_) throw std::runtime_error("cannot open X display " + display);
}

WindowReader::~WindowReader() {
    XCloseDisplay(static_cast<Display*>(display_));
}

namespace {

// Xlib's own handler ends the process on a failed request (a window read while it is being
// resized or mapped): remember the failure instead, so the read can be tried again.
bool requestFailed = false;
int rememberFailure(Display*, XErrorEvent*) {
    requestFailed = true;
    return 0;
}

Window windowTitled(Display* x, const std::string& title) {
    Window root = DefaultRootWindow(x), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

bool WindowReader::resize(const std::string& title, int width, int height) {
    auto* x = static_cast<Display*>(display_);
    const Window window = windowTitled(x, title);
    if (!window) return false;
    // At the screen's corner: only a window wholly on the screen can be read back.
    XMoveResizeWindow(x, window, 0, 0, unsigned(width), unsigned(height));
    XSync(x, False);
    return true;
}

WindowReader::Identity WindowReader::identity(const std::string& title) {
    auto* x = static_cast<Display*>(display_);
    Identity found;
    const Window window = windowTitled(x, title);
    if (!window) return found;
    XClassHint hint{};
    if (XGetClassHint(x, window, &hint)) {
        if (hint.res_name) found.instance = hint.res_name;
        if (hint.res_class) found.windowClass = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // Icons one after another: width, height, then width x height pixels, as longs.
    const Atom icons = XInternAtom(x, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, icons, 0, 1L << 24, False, AnyPropertyType, &type, &format,
                           &count, &left, &data) == Success && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const unsigned long w = values[i], h = values[i + 1];
            if (w == 0 || h == 0 || w * h > count - i - 2) break;
            found.iconWidth = std::max(found.iconWidth, int(w));
            i += 2 + w * h;
        }
    }
    if (data) XFree(data);
    return found;
}

PngPixels WindowReader::read(const std::string& title) {
    auto* x = static_cast<Display*>(display_);
    PngPixels shot;
    XImage* image = nullptr;
    XWindowAttributes attributes;
    auto* previous = XSetErrorHandler(rememberFailure);
    // A window being mapped or fitted into the screen cannot be read for a moment.
    for (int attempt = 0; attempt < 40 && !image; ++attempt) {
        if (attempt > 0) ::usleep(50'000);
        requestFailed = false;
        const Window window = windowTitled(x, title);
        if (!window || !XGetWindowAttributes(x, window, &attributes) || requestFailed) continue;
        image = XGetImage(x, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                          AllPlanes, ZPixmap);
        XSync(x, False);
        if (requestFailed && image) {
            XDestroyImage(image);
            image = nullptr;
        }
    }
    XSetErrorHandler(previous);
    if (!image) return shot;
    shot.ok = true;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.reserve(std::size_t(shot.width) * std::size_t(shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int px = 0; px < shot.width; ++px)
            shot.pixels.push_back(std::uint32_t(XGetPixel(image, px, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return shot;
}

}  // namespace fp::e2e
