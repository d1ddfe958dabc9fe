// Frames 3 to 7 of the painting stage: the five brush steps.
#include <string>

#include "gamekit/SoundAssets.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Scheduler.hpp"
#include "stage/PaintingStage.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

constexpr double kBrushOffsetX = 50;
constexpr double kBrushOffsetY = 100;
constexpr double kBrushRotation = 100;

std::string numbered(std::string_view stem, int k) {
    return std::string(stem) + std::to_string(k);
}

}  // namespace

std::shared_ptr<runtime::MovieClip> PaintingStage::bar() const {
    return getChildByNameAs<runtime::MovieClip>("bar");
}

void PaintingStage::brushStepFrame() {
    step_ = variant().stepOnFrame(currentFrame());
    if (!step_) return;
    const int k = step_->frame - 2;
    if (auto sound = SoundAssets::getEffectSound(1)) sound->play();
    if (step_->rewindBarAtSetUp) {
        if (auto b = bar()) b->gotoAndStop(1);
    }
    for (std::string_view overlay : step_->hideAtSetUp) {
        if (auto o = getChildByName(overlay)) o->setVisible(false);
    }
    const char* areas[] = {"hit1", "hit2", "hit3"};
    for (int i = 0; i < 3; ++i) {
        hit_[i] = (i == 0 || step_->threeAreas) ? getChildByNameAs<runtime::MovieClip>(areas[i])
                                                : nullptr;
        if (auto area = hit_[i].lock()) area->setVisible(false);
    }
    auto icon = getChildByName(numbered("pan_brust", k));
    auto brush = getChildByName(numbered("mcBrush_Move", k));
    icon_ = icon;
    brush_ = brush;
    tip_.reset();
    if (brush) {
        letPointerThrough(*brush);
        brush->setVisible(false);
        if (auto* c = brush->asContainer()) tip_ = c->getChildByName(numbered("brsh_un", k));
    }
    if (icon) {
        icon->setVisible(true);
        icon->addEventListener(runtime::MouseEvent::CLICK, this, &PaintingStage::onPanBrush);
    }
}

void PaintingStage::onPanBrush() {
    if (auto area = hit_[0].lock()) area->setVisible(true);
    if (auto icon = icon_.lock()) icon->setVisible(false);
    if (auto brush = brush_.lock()) brush->setVisible(true);
    addEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::followBall111);
}

void PaintingStage::followBall111(runtime::MouseEvent& event) {
    auto brush = brush_.lock();
    if (!step_ || !brush) return;
    runtime::Point at = globalToLocal({event.stageX, event.stageY});
    brush->setPosition(at.x - kBrushOffsetX, at.y - kBrushOffsetY);
    brush->setRotation(kBrushRotation);
    auto tip = tip_.lock();
    if (!tip) return;
    auto b = bar();
    for (int i = 0; i < (step_->threeAreas ? 3 : 1); ++i) {
        auto area = hit_[i].lock();
        if (!area) continue;
        const bool guarded = i > 0 || step_->revealGuard;
        if (area->hitTestObject(*tip)) {
            area->play();
            if (b) {
                b->addEventListener(runtime::Event::ENTER_FRAME, this, &PaintingStage::BAREnter1);
                b->play();
            }
            // hit1 is held on its last painted frame; hit2 and hit3 on each finished part.
            const int holdFrame = i == 0 ? PaintingStageVariant::kRevealGuardFrame
                                         : PaintingStageVariant::kAreaDoneFrame;
            if (guarded && area->currentFrame() == holdFrame) {
                area->stop();
                // In the three-area step hit1 leaves the bar running for the other areas.
                if (b && !(i == 0 && step_->threeAreas)) b->stop();
                if (b) {
                    b->removeEventListener(runtime::Event::ENTER_FRAME, this,
                                           &PaintingStage::BAREnter1);
                }
            }
        } else if (guarded) {
            area->stop();
        }
    }
}

void PaintingStage::BAREnter1() {
    auto b = bar();
    if (!step_ || !b || b->currentFrame() != step_->barTarget) return;
    switch (step_->atTarget) {
        case BarAtTarget::GoTo300:
            b->gotoAndStop(PaintingStageVariant::kBarEndFrame);
            break;
        case BarAtTarget::Stop:
            b->stop();
            break;
        case BarAtTarget::Untouched:
            break;
    }
    if (auto brush = brush_.lock()) brush->setVisible(false);
    removeEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::followBall111);
    b->removeEventListener(runtime::Event::ENTER_FRAME, this, &PaintingStage::BAREnter1);
    stepWait_ = runtime::Scheduler::instance().after(PaintingStageVariant::kStepWaitMs, this,
                                                     &PaintingStage::PopFuntionnewNewStart);
}

void PaintingStage::PopFuntionnewNewStart() {
    if (!step_) return;
    const BrushStep& done = *step_;
    if (done.rewindBarAtEnd) {
        if (auto b = bar()) b->gotoAndStop(1);
    }
    gotoAndStop(done.nextFrame);
}

}  // namespace fp
