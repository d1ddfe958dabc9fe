#include "app/DoubleTapGuard.hpp"

#include <cmath>
#include <limits>

#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp {

namespace {

constexpr int kFirst = std::numeric_limits<int>::max();

double distance(runtime::Point a, runtime::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

DoubleTapGuard::DoubleTapGuard(std::shared_ptr<runtime::Stage> stage) : stage_(stage) {
    listen(true);
}

DoubleTapGuard::~DoubleTapGuard() {
    listen(false);
}

// Capture listeners on the stage hear every pointer event first, except those aimed at the
// stage itself, which only its target-phase listeners hear.
void DoubleTapGuard::listen(bool on) {
    auto stage = stage_.lock();
    if (!stage) return;
    using runtime::MouseEvent;
    for (bool capture : {true, false}) {
        if (on) {
            stage->addEventListener(MouseEvent::MOUSE_DOWN, this, &DoubleTapGuard::onPress, kFirst,
                                    capture);
            stage->addEventListener(MouseEvent::MOUSE_UP, this, &DoubleTapGuard::onRelease, kFirst,
                                    capture);
            stage->addEventListener(MouseEvent::CLICK, this, &DoubleTapGuard::onClick, kFirst,
                                    capture);
        } else {
            stage->removeEventListener(MouseEvent::MOUSE_DOWN, this, &DoubleTapGuard::onPress,
                                       capture);
            stage->removeEventListener(MouseEvent::MOUSE_UP, this, &DoubleTapGuard::onRelease,
                                       capture);
            stage->removeEventListener(MouseEvent::CLICK, this, &DoubleTapGuard::onClick, capture);
        }
    }
}

// Each event reaches the stage twice (capture, then bubbling) unless the stage is its target.
bool DoubleTapGuard::firstHearing(const runtime::MouseEvent& event) const {
    return event.phase() != runtime::EventPhase::Bubbling;
}

void DoubleTapGuard::screenChanged() {
    auto stage = stage_.lock();
    if (!stage || stage->pointerDown() || !lastRelease_) return;
    if (runtime::Clock::instance().nowMs() - lastRelease_->ms > kWindowMs) return;
    guarded_ = lastRelease_;
}

void DoubleTapGuard::onPress(runtime::MouseEvent& event) {
    if (!firstHearing(event)) return;
    const runtime::Point at{event.stageX, event.stageY};
    swallowing_ = guarded_ && runtime::Clock::instance().nowMs() - guarded_->ms <= kWindowMs &&
                  distance(at, guarded_->at) <= kRadius;
    if (swallowing_) event.stopImmediatePropagation();
}

void DoubleTapGuard::onRelease(runtime::MouseEvent& event) {
    if (!firstHearing(event)) return;
    if (swallowing_) {
        event.stopImmediatePropagation();
        return;
    }
    lastRelease_ = Release{{event.stageX, event.stageY}, runtime::Clock::instance().nowMs()};
}

void DoubleTapGuard::onClick(runtime::MouseEvent& event) {
    if (firstHearing(event) && swallowing_) event.stopImmediatePropagation();
}

}  // namespace fp
