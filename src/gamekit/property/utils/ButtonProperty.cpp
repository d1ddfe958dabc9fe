#include "gamekit/property/utils/ButtonProperty.hpp"

#include "hostkit/layout/GameInfo.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {

ButtonProperty::ButtonProperty() : clickSound_(SoundAssets::defaultClickSound()) {}

ButtonProperty::ButtonProperty(std::shared_ptr<SoundAssets::Sound> clickSound)
    : clickSound_(std::move(clickSound)) {}

void ButtonProperty::init() {
    if (_ui) _ui->addEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &ButtonProperty::onPress);
}

void ButtonProperty::onPress() {
    if (!_ui) return;
    if (!restWidth_) {
        restWidth_ = _ui->width();
        restHeight_ = _ui->height();
    }
    runtime::TweenManager::instance().to(
        _ui, kPressSeconds,
        {.width = *restWidth_ * kPressedScale, .height = *restHeight_ * kPressedScale});
    if (clickSound_) clickSound_->play();

    std::shared_ptr<runtime::Stage> stage;
    if (auto* on = _ui->stage()) stage = on->sharedAs<runtime::Stage>();
    if (!stage) stage = GameInfo::stage;
    if (!stage) return;
    stage->addEventListener(runtime::MouseEvent::MOUSE_UP, this, &ButtonProperty::onRelease);
    releaseStage_ = stage;
}

void ButtonProperty::onRelease() {
    stopAwaitingRelease();
    if (!_ui || !restWidth_) return;
    runtime::TweenManager::instance().to(_ui, kReleaseSeconds,
                                         {.width = *restWidth_, .height = *restHeight_});
}

void ButtonProperty::stopAwaitingRelease() {
    if (auto stage = releaseStage_.lock()) {
        stage->removeEventListener(runtime::MouseEvent::MOUSE_UP, this, &ButtonProperty::onRelease);
    }
    releaseStage_.reset();
}

void ButtonProperty::dispose() {
    if (_ui) {
        _ui->removeEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &ButtonProperty::onPress);
    }
    stopAwaitingRelease();
}

}  // namespace fp
