#include "gamekit/modules/ad/PromoBehaviours.hpp"

#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/utils/ClickSoundProperty.hpp"

namespace fp {

void PromoBehaviours::addClickSound(const std::shared_ptr<runtime::InteractiveObject>& ui) {
    PropertyManager::addProperty(ui, std::make_shared<ClickSoundProperty>());
}

void PromoBehaviours::addBreathe(const std::shared_ptr<runtime::InteractiveObject>& ui) {
    PropertyManager::addProperty(ui, std::make_shared<BreatheProperty>());
}

}  // namespace fp
