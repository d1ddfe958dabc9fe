#include "UI/BtnReturn.hpp"

#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

BtnReturn::BtnReturn() {
    addFrameScript(1, &BtnReturn::setUp);
}

void BtnReturn::setUp() {
    if (std::exchange(wired_, true)) return;
    auto self = sharedAs<BtnReturn>();
    addEventListener(runtime::MouseEvent::CLICK, this, &BtnReturn::onClick);
    PropertyManager::addProperty(self, std::make_shared<ExcludeSnapshotProperty>());
    LayoutUtils::adjustSize(*this);
    PropertyManager::addProperty(self, std::make_shared<ButtonProperty>());
}

void BtnReturn::onClick() {
    goHome();
}

void BtnReturn::goHome() {
    AdAPI::showSceneChangeAd();
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
}

}  // namespace fp
