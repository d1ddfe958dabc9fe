#include "stage/PaintPotCall.hpp"

#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "runtime/Clock.hpp"
#include "runtime/InteractiveObject.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {

void PaintPotCall::wait(const std::shared_ptr<runtime::InteractiveObject>& pot) {
    release();
    if (!pot) return;
    pot_ = pot;
    restY_ = pot->y();
    hopEndsAt_ = 0;
    PropertyManager::addProperty(pot, std::make_shared<BreatheProperty>());
}

void PaintPotCall::callForAttention() {
    auto pot = pot_.lock();
    const double now = runtime::Clock::instance().nowMs();
    if (!pot || !pot->visible() || now < hopEndsAt_) return;
    hopEndsAt_ = now + (kHopUpSeconds + kHopDownSeconds) * 1000;
    if (auto sound = SoundAssets::getClickSound(2)) sound->play();
    // The hop moves y only, so the breathing's scale goes on under it.
    std::weak_ptr<runtime::InteractiveObject> weak = pot;
    const double restY = restY_;
    runtime::TweenManager::instance().to(
        pot, kHopUpSeconds, {.y = restY - kHopHeight}, runtime::Easing::QuadOut, [weak, restY] {
            if (auto p = weak.lock())
                runtime::TweenManager::instance().to(p, kHopDownSeconds, {.y = restY},
                                                     runtime::Easing::BounceOut);
        });
}

void PaintPotCall::release() {
    auto pot = pot_.lock();
    pot_.reset();
    if (!pot) return;
    PropertyManager::removeProperty(pot);  // its breathing, with every tween of the pot
    pot->setY(restY_);
}

}  // namespace fp
