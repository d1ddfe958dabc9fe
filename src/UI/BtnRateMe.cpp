#include "UI/BtnRateMe.hpp"

#include <utility>

#include "UI/DelayedStretchCorrection.hpp"
#include "gamekit/gate/ParentalGate.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "gamekit/utils/GameUtils.hpp"
#include "platform/api/Browser.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

BtnRateMe::BtnRateMe() {
    addFrameScript(1, &BtnRateMe::setUp);
}

void BtnRateMe::setUp() {
    if (std::exchange(wired_, true)) return;
    auto self = sharedAs<BtnRateMe>();
    PropertyManager::addProperty(self, std::make_shared<ButtonProperty>());
    DelayedStretchCorrection::schedule(self);
    PropertyManager::addProperty(self, std::make_shared<ExcludeSnapshotProperty>());
    addEventListener(runtime::MouseEvent::CLICK, this, &BtnRateMe::onClick);
}

// Unlike GameUtils::gotoRateMe: a new window, and no fallback to the host's store page.
// The store page opens only once a grown-up has answered the gate.
void BtnRateMe::onClick() {
    auto url = GameUtils::getDownloadURL();
    if (!url) return;
    ParentalGate::guard([url = *url] { platform::Browser::current().open(url, "_blank"); });
}

}  // namespace fp
