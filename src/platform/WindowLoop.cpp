#include "platform/WindowLoop.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/api/GameLog.hpp"
#include "runtime/Clock.hpp"
#include "runtime/PointerStandIns.hpp"
#include "runtime/Ticker.hpp"

namespace fp::platform {

using runtime::PointerAction;

namespace {

// The longest the loop does spare work at a time before it looks at input again.
constexpr double kSpareSliceMs = 4;

// The first beat of a steady beat (`beat` + k * `period`) after `nowMs`.
double beatAfter(double beat, double period, double nowMs) {
    return beat + period * (std::floor((nowMs - beat) / period) + 1);
}

}  // namespace

void WindowLoop::run() {
    auto& clock = runtime::Clock::instance();
    const double interval = runtime::Ticker::instance().frameIntervalMs();
    const double refresh = window_.refreshIntervalMs();
    // Ticks fall on a beat of the frame rate and presents on one of the display's refresh;
    // a tick with nothing to do is left out and the beat goes on.
    double nextTick = clock.nowMs();
    double nextPresent = nextTick;
    // A wait that timed out has just taken in the window's events and found none.
    bool waitedOut = false;
    while (waitedOut ? open_ : pumpEvents()) {
        waitedOut = false;
        double now = clock.nowMs();
        if (now >= nextTick) {
            if (session_.nextTickDueMs(now) <= now) {
                deliverMove();
                tick();
                drawWanted_ = true;
                window_.setHandCursor(session_.stage().handCursor());
                window_.setPointerHidden(runtime::PointerStandIns::instance().anyShown());
                nextTick += interval;
                // After a stall, go on from now instead of running the missed ticks in a burst.
                if (now - nextTick > 5 * interval) nextTick = now + interval;
            } else {
                nextTick = beatAfter(nextTick, interval, now);
            }
        }
        if (now >= nextPresent) {
            drawWanted_ = false;
            if (present()) nextPresent = beatAfter(nextPresent, refresh, now);
        }
        // The next tick with something to do: the next beat, or the first beat at or after
        // the session's next deadline.
        const double due = session_.nextTickDueMs(clock.nowMs());
        double wake = due <= nextTick ? nextTick
                                      : nextTick + interval * std::ceil((due - nextTick) / interval);
        if (upkeep_) wake = std::min(wake, upkeep_(clock.nowMs(), false));
        // Something new waits for the next present: wake for it too (changes a present
        // already looked at and left do not wake it again).
        const auto& stage = session_.stage();
        const bool forPresent = movePending_ || (drawWanted_ && (stage.changed() || stage.subtreeChanged()));
        if (forPresent) wake = std::min(wake, nextPresent);
        const double wait = wake - clock.nowMs();
        if (wait > 0 && spareWork_) {
            if (!spareWork_(clock.nowMs() + std::min(wait, kSpareSliceMs))) spareWork_ = nullptr;
            drawWanted_ = true;
            continue;
        }
        if (wait > 0) waitedOut = waitFor(wait, forPresent && wake == nextPresent);
    }
}

bool WindowLoop::waitFor(double ms, bool toTheMicrosecond) {
    ++wakes_;
    if (!std::isfinite(ms)) return SDL_WaitEventTimeout(nullptr, -1) == 0;
    if (!toTheMicrosecond)
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(
                                                 std::ceil(ms), double(std::numeric_limits<int>::max())))) == 0;
    // SDL waits in whole milliseconds and may wake one late: it waits for all but the last
    // one or two, and a sleep takes the rest to the microsecond.
    if (ms >= 2) {
        const double whole = std::min(std::floor(ms - 1), double(std::numeric_limits<int>::max()));
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(whole)) == 0;
    }
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    return false;
}

// An error escaping the game's code is reported and the game goes on.
void WindowLoop::tick() {
    try {
        session_.tick();
    } catch (const std::exception& e) {
        GameLog::current().write(std::string("error: ").append(e.what()));
    }
}

bool WindowLoop::pumpEvents() {
    SDL_Event event;
    while (open_ && SDL_PollEvent(&event)) {
        try {
            handle(event);
        } catch (const std::exception& e) {
            GameLog::current().write(std::string("error: ").append(e.what()));
        }
    }
    return open_;
}

bool WindowLoop::present() {
    deliverMove();
    cairo_surface_t* target = window_.target();
    bool full = window_.takeResized();
    const int w = window_.width(), h = window_.height();
    if (PixelSize now{w, h}; now != shownSize_) {
        shownSize_ = now;
        if (resizeHandler_) resizeHandler_(now);
    }
    if (w == screen_.width && h == screen_.height) {
        auto rects = painter_.paint(target, w, h, full);
        window_.present(rects);
        return !rects.empty();
    }
    // The window shows the screen smaller (an emulated device bigger than the display):
    // draw the screen at its own size, then scale only what changed into the window.
    if (staging_.width() != screen_.width || staging_.height() != screen_.height)
        staging_ = render::Image(screen_.width, screen_.height);
    auto rects = painter_.paint(staging_.surface(), screen_.width, screen_.height, full);
    if (full) rects.assign(1, {0, 0, screen_.width, screen_.height});
    if (rects.empty()) return false;
    const double fx = static_cast<double>(w) / screen_.width;
    const double fy = static_cast<double>(h) / screen_.height;
    std::vector<PixelRect> shown;
    shown.reserve(rects.size());
    for (const auto& r : rects) {
        // One window pixel more on each side: the filter reads around each pixel.
        int l = std::max(0, static_cast<int>(std::floor(r.x * fx)) - 1);
        int t = std::max(0, static_cast<int>(std::floor(r.y * fy)) - 1);
        int rt = std::min(w, static_cast<int>(std::ceil((r.x + r.width) * fx)) + 1);
        int b = std::min(h, static_cast<int>(std::ceil((r.y + r.height) * fy)) + 1);
        if (rt > l && b > t) shown.push_back({l, t, rt - l, b - t});
    }
    cairo_t* cr = cairo_create(target);
    for (const auto& r : shown) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_scale(cr, fx, fy);
    cairo_set_source_surface(cr, staging_.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    window_.present(shown);
    return true;
}

void WindowLoop::input(Uint32 type) {
    static constexpr Uint32 kInputs[] = {SDL_KEYDOWN,     SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                                         SDL_MOUSEMOTION, SDL_FINGERDOWN,      SDL_FINGERMOTION,
                                         SDL_FINGERUP};
    if (upkeep_ && std::find(std::begin(kInputs), std::end(kInputs), type) != std::end(kInputs))
        upkeep_(runtime::Clock::instance().nowMs(), true);
}

void WindowLoop::deliverMove() {
    if (!movePending_) return;
    movePending_ = false;
    pointer(PointerAction::Move, moveX_, moveY_);
}

// Moves are kept until deliverMove(); a press or release delivers the one before it first.
void WindowLoop::pointer(PointerAction action, double windowX, double windowY) {
    if (action != PointerAction::Move) deliverMove();
    int w = std::max(1, window_.width()), h = std::max(1, window_.height());
    // The window may show the screen smaller than it is (a big emulated device).
    session_.pointer(action, windowX * screen_.width / w, windowY * screen_.height / h);
    window_.setHandCursor(session_.stage().handCursor());
}

// The keys the game answers; held down, only those that move the focus ring repeat.
void WindowLoop::key(const SDL_KeyboardEvent& event) {
    using runtime::Key;
    struct Mapping {
        SDL_Keycode code;
        Key key;
        bool repeats;
    };
    static constexpr Mapping kKeys[] = {
        {SDLK_ESCAPE, Key::Escape, false}, {SDLK_TAB, Key::Tab, true},
        {SDLK_LEFT, Key::Left, true},      {SDLK_RIGHT, Key::Right, true},
        {SDLK_UP, Key::Up, true},          {SDLK_DOWN, Key::Down, true},
        {SDLK_RETURN, Key::Enter, false},  {SDLK_KP_ENTER, Key::Enter, false},
        {SDLK_SPACE, Key::Space, false},
    };
    for (const auto& m : kKeys) {
        if (m.code != event.keysym.sym || (event.repeat && !m.repeats)) continue;
        const bool back = m.key == Key::Tab && (event.keysym.mod & KMOD_SHIFT);
        session_.key(back ? Key::BackTab : m.key);
        return;
    }
}

void WindowLoop::handle(const SDL_Event& event) {
    drawWanted_ = true;
    input(event.type);
    switch (event.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            window_.handle(event);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) session_.cameToFront();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window_.toggleFullscreen();
            key(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                    event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                keepMove(event.motion.x, event.motion.y);
            break;
        // One finger plays; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            if (fingerDown_) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            pointer(PointerAction::Down, event.tfinger.x * window_.width(),
                    event.tfinger.y * window_.height());
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && event.tfinger.fingerId == finger_)
                keepMove(event.tfinger.x * window_.width(), event.tfinger.y * window_.height());
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            pointer(PointerAction::Up, event.tfinger.x * window_.width(),
                    event.tfinger.y * window_.height());
            break;
        default:
            break;
    }
}

}  // namespace fp::platform
