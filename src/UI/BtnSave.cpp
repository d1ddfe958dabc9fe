#include "UI/BtnSave.hpp"

#include <utility>

#include "UI/DelayedStretchCorrection.hpp"
#include "UI/ScreenFlash.hpp"
#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "gamekit/utils/GameUtils.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "platform/api/Translations.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp {

BtnSave::BtnSave() {
    addFrameScript(1, &BtnSave::setUp);
}

void BtnSave::setUp() {
    if (std::exchange(wired_, true)) return;
    auto self = sharedAs<BtnSave>();
    addEventListener(runtime::MouseEvent::CLICK, this, &BtnSave::onClick);
    PropertyManager::addProperty(self, std::make_shared<ExcludeSnapshotProperty>());
    PropertyManager::addProperty(self,
                                 std::make_shared<ButtonProperty>(SoundAssets::snapshotSound()));
    DelayedStretchCorrection::schedule(self);
}

// The toast waits for the file: a picture handed to the gallery may still fail to reach the
// disk (a full one, say), and then the toast says so.
void BtnSave::onClick() {
    const double now = runtime::Clock::instance().nowMs();
    if (now < savingUntil_) return;
    savingUntil_ = now + kSaveMs;
    ScreenFlash::clear();
    const bool handed = GameUtils::saveImage(GameUtils::getStageSnapshot(), [](bool stored) {
        UtilsAPI::showInfo(platform::tr(stored ? SAVED_TEXT : FAILED_TEXT));
    });
    if (!handed) UtilsAPI::showInfo(platform::tr(FAILED_TEXT));
    if (handed && stage()) ScreenFlash::play(*stage());
}

}  // namespace fp
