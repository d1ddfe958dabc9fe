#include "render/ProgressingGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/MovieClip.hpp"

namespace fp::render {

double ProgressingGraphic::progress() const {
    if (auto* clip = dynamic_cast<const runtime::MovieClip*>(parent())) {
        return static_cast<double>(clip->currentFrame()) / std::max(1, clip->totalFrames());
    }
    return progress_;
}

void ProgressingGraphic::clipFrameChanged() {
    const double now = progress();
    const runtime::Rect part = changeBetween(shownInClip_, now);
    shownInClip_ = now;
    reportChanged(part);
}

void ProgressingGraphic::reportChanged(const runtime::Rect& part) {
    if (part.empty()) return;
    damage_.add(part);
    markChanged();
}

void ProgressingGraphic::reportChangedWhole() {
    damage_.addWhole();
    markChanged();
}

void ProgressingGraphic::setProgress(double progress) {
    if (!std::isfinite(progress)) return;
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == progress_) return;
    progress_ = progress;
    reportChangedWhole();
}

}  // namespace fp::render
