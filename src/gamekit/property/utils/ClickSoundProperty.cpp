#include "gamekit/property/utils/ClickSoundProperty.hpp"

#include "runtime/InteractiveObject.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

ClickSoundProperty::ClickSoundProperty() : clickSound_(SoundAssets::defaultClickSound()) {}

ClickSoundProperty::ClickSoundProperty(std::shared_ptr<SoundAssets::Sound> sound)
    : clickSound_(std::move(sound)) {}

void ClickSoundProperty::init() {
    if (_ui)
        _ui->addEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &ClickSoundProperty::onPress);
}

void ClickSoundProperty::dispose() {
    if (_ui) {
        _ui->removeEventListener(runtime::MouseEvent::MOUSE_DOWN, this,
                                 &ClickSoundProperty::onPress);
    }
}

void ClickSoundProperty::onPress() {
    if (clickSound_) clickSound_->play();
}

}  // namespace fp
