#include "stage/TwinkleClip.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"

namespace fp {

namespace {

double param(const runtime::Timeline* timeline, const char* key, double fallback, double lo,
             double hi) {
    if (!timeline) return fallback;
    auto found = timeline->params.find(key);
    if (found == timeline->params.end()) return fallback;
    const double v = found->second.asNumber(fallback);
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

TwinkleClip::TwinkleClip() {
    addEventListener(runtime::Event::ENTER_FRAME, this, &TwinkleClip::twinkle);
}

const TwinkleClip::Swing& TwinkleClip::swing() {
    if (!swing_) {
        const runtime::Timeline* tl = timeline().get();
        Swing s;
        s.periodMs = param(tl, "periodMs", s.periodMs, 200, 60000);
        s.low = param(tl, "low", s.low, 0, 1);
        s.dim = param(tl, "dim", s.dim, 0, 1);
        s.phase = param(tl, "phase", s.phase, 0, 1);
        swing_ = s;
    }
    return *swing_;
}

bool TwinkleClip::shown() const {
    if (!stage()) return false;
    for (const runtime::DisplayObject* o = this; o; o = o->parent()) {
        if (!o->visible()) return false;
    }
    return true;
}

void TwinkleClip::twinkle() {
    if (!shown()) return;
    const Swing& s = swing();
    const double turns = runtime::Clock::instance().nowMs() / s.periodMs + s.phase;
    // 0 at the small end of the swing, 1 at full size, easing in and out at both.
    const double u = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * turns);
    setScale(s.low + (1 - s.low) * u);
    setAlpha(s.dim + (1 - s.dim) * u);
}

}  // namespace fp
