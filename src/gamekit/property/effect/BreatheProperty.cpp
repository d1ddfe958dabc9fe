#include "gamekit/property/effect/BreatheProperty.hpp"

#include "runtime/InteractiveObject.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {

void BreatheProperty::init() {
    zoomIn();
}

void BreatheProperty::zoomIn() {
    if (!_ui) return;
    scaleTo(_ui->scaleX() * kFactor, _ui->scaleY() * kFactor, kInSeconds,
            &BreatheProperty::zoomOut);
}

void BreatheProperty::zoomOut() {
    if (!_ui) return;
    scaleTo(_ui->scaleX() / kFactor, _ui->scaleY() / kFactor, kOutSeconds,
            &BreatheProperty::zoomIn);
}

void BreatheProperty::scaleTo(double sx, double sy, double seconds,
                              void (BreatheProperty::*next)()) {
    // The tween holds this behaviour until it ends, so the chain goes on by itself.
    auto self = std::static_pointer_cast<BreatheProperty>(shared_from_this());
    runtime::TweenManager::instance().to(_ui, seconds, {.scaleX = sx, .scaleY = sy},
                                         runtime::Easing::QuadInOut, self, next);
}

void BreatheProperty::dispose() {
    if (_ui) runtime::TweenManager::instance().killTweensOf(_ui.get());
    _ui.reset();
}

}  // namespace fp
