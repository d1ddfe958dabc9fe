#include "stage/RevealClip.hpp"

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"

namespace fp {

void RevealClip::paintAlong(runtime::Point from, runtime::Point to, double width) {
    if (!trail_.add({from, to, width}).empty()) runtime::tellTrailGrew(*this, false);
}

void RevealClip::fillRest() {
    if (fillStartMs_ >= 0) return;
    fillStartMs_ = runtime::Clock::instance().nowMs();
    addEventListener(runtime::Event::ENTER_FRAME, this, &RevealClip::growFill);
}

void RevealClip::growFill() {
    const double elapsed = runtime::Clock::instance().nowMs() - fillStartMs_;
    const double before = trail_.fill();
    trail_.setFill(elapsed / kFillMs);
    if (trail_.fill() > before) runtime::tellTrailGrew(*this, true);
    if (trail_.fill() >= 1) {
        removeEventListener(runtime::Event::ENTER_FRAME, this, &RevealClip::growFill);
    }
}

}  // namespace fp
