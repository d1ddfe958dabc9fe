#include "stage/PaintingStage.hpp"

#include <cmath>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "platform/api/GameLog.hpp"
#include "runtime/MouseEvent.hpp"
#include "stage/FaceEntry.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

void playEffectSound() {
    if (auto sound = SoundAssets::getEffectSound(1)) sound->play();
}

}  // namespace

PaintingStage::PaintingStage() {
    addFrameScript(1, &PaintingStage::frame1);
    addFrameScript(2, &PaintingStage::GameLevel_2);
    for (int frame = 3; frame <= 7; ++frame) addFrameScript(frame, &PaintingStage::brushStepFrame);
    addFrameScript(10, &PaintingStage::GameLevel_10);
    addEventListener(runtime::Event::REMOVED_FROM_STAGE, this, &PaintingStage::onLeaveStage);
}

const PaintingStageVariant& PaintingStage::variant() const {
    if (!variant_) {
        try {
            variant_ = variantFor(timeline() ? timeline()->params : runtime::Value::Record{});
        } catch (const std::invalid_argument&) {
            // The artwork loader refuses a stage without a sound entry, so only a stage
            // built without artwork (a test's) gets here: the plainest face there is.
            variant_ = FaceEntry::parse(
                           runtime::Value::Record{{"face", runtime::Value{"plain"}},
                                                  {"screen", runtime::Value{"none"}},
                                                  {"panel", runtime::Value{"none"}},
                                                  {"dots", runtime::Value{15.0}},
                                                  {"steps", runtime::Value{5.0}},
                                                  {"rows", runtime::Value{runtime::Value::List(
                                                               5, runtime::Value{"sparkle"})}}})
                           .variant;
        }
    }
    return *variant_;
}

PaintingStageVariant PaintingStage::variantFor(const runtime::Value::Record& params) {
    return FaceEntry::parse(params).variant;
}

void PaintingStage::letPointerThrough(runtime::DisplayObject& o) {
    if (auto* i = o.asInteractive()) i->setMouseEnabled(false);
    if (auto* c = o.asContainer()) c->setMouseChildren(false);
}

void PaintingStage::GameLevel_2() {
    playEffectSound();
    if (auto home = getChildByName("btn_home")) home->setVisible(true);
    if (auto next = getChildByNameAs<runtime::InteractiveObject>("Next_btn")) {
        next->addEventListener(runtime::MouseEvent::CLICK, this, &PaintingStage::onNextClick);
        PropertyManager::addProperty(next, std::make_shared<ButtonProperty>());
        LayoutUtils::adjustSize(*next);
    }
    gotoAndStop(3);
}

void PaintingStage::onNextClick() {
    if (variant().nextGoesOn) gotoAndStop(3);
}

void PaintingStage::GameLevel_10() {
    playEffectSound();
    if (auto home = getChildByName("btn_home")) home->setVisible(false);
    if (auto restart = getChildByNameAs<runtime::InteractiveObject>("restartWing")) {
        restart->addEventListener(runtime::MouseEvent::CLICK, this, &PaintingStage::onRestartClick);
        PropertyManager::addProperty(restart, std::make_shared<ButtonProperty>());
        PropertyManager::addProperty(restart, std::make_shared<ExcludeSnapshotProperty>());
        LayoutUtils::adjustSize(*restart);
    }
}

void PaintingStage::onRestartClick() {
    AdAPI::showSceneChangeAd();
    if (!variant().restartLogLine.empty()) {
        platform::GameLog::current().write(std::string(variant().restartLogLine));
    }
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
}

void PaintingStage::onLeaveStage(runtime::Event& event) {
    if (event.target() != this) return;
    stepWait_.cancel();
    pot_.release();
    stopTracing();
    dropBrush();
}

}  // namespace fp
