#include "stage/RevealClip.hpp"

#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"

namespace fp {

void RevealClip::paintAlong(runtime::Point from, runtime::Point to, double width) {
    const runtime::Rect part = trail_.add({from, to, width});
    if (!part.empty()) markChanged(part);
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
    if (trail_.fill() > before) {
        for (const auto& child : children()) {
            if (auto* drawing = dynamic_cast<runtime::TrailDrawing*>(child.get()))
                drawing->trailFillGrew(before);
            else
                child->markChanged();
        }
    }
    if (trail_.fill() >= 1) {
        removeEventListener(runtime::Event::ENTER_FRAME, this, &RevealClip::growFill);
    }
}

void RevealClip::markFrameChanged(int) {}

}  // namespace fp
