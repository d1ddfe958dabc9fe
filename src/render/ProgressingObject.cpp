#include "render/ProgressingObject.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/MovieClip.hpp"

namespace fp::render {

double ProgressingObject::progress() const {
    if (auto* clip = dynamic_cast<const runtime::MovieClip*>(parent())) {
        return static_cast<double>(clip->currentFrame()) / std::max(1, clip->totalFrames());
    }
    return progress_;
}

void ProgressingObject::clipFrameChanged() {
    const double now = progress();
    const runtime::Rect part = changeBetween(shownInClip_, now);
    shownInClip_ = now;
    reportChanged(part);
}

void ProgressingObject::reportChanged(const runtime::Rect& part) {
    if (part.empty()) return;
    damage_.add(part);
    markChanged();
}

void ProgressingObject::reportChangedWhole() {
    damage_.addWhole();
    markChanged();
}

runtime::Rect ProgressingObject::stripBetween(double width, double height, double a, double b) {
    a = std::clamp(a, 0.0, 1.0);
    b = std::clamp(b, 0.0, 1.0);
    if (a == b) return {};
    return {width * std::min(a, b), 0, width * std::abs(b - a), height};
}

void ProgressingObject::setProgress(double progress) {
    if (!std::isfinite(progress)) return;
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == progress_) return;
    progress_ = progress;
    reportChangedWhole();
}

}  // namespace fp::render
