// Frames 3 to 7 of the painting stage: the five brush steps.
#include <algorithm>
#include <cmath>
#include <string>

#include "gamekit/SoundAssets.hpp"
#include "runtime/Event.hpp"
#include "runtime/InteractiveObject.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/Stage.hpp"
#include "stage/PaintingStage.hpp"
#include "stage/PaintingStageVariant.hpp"
#include "stage/RevealClip.hpp"

namespace fp {

namespace {

constexpr double kBrushOffsetX = 50;
constexpr double kBrushOffsetY = 100;
constexpr double kBrushRotation = 100;
// Farther than this between two moves, the finger was lifted and put down elsewhere.
constexpr double kLongestSlide = 160;
// Rubbing this far over the area before the pot is tapped makes the pot call.
constexpr double kRubTravel = 40;
// A finger held still on a touch screen still sends moves of a pixel or two: a move paints
// only once the tip has travelled this far (stage units) from the last move that painted.
constexpr double kLeastTravel = 6;

std::string numbered(std::string_view stem, int k) {
    return std::string(stem) + std::to_string(k);
}

// How wide the tip paints, in `area`'s units: the smaller side of its own drawing.
double paintWidth(const runtime::DisplayObject& tip, const runtime::DisplayObject& area) {
    const runtime::Rect own = tip.getBounds(&tip);
    const runtime::Matrix m = tip.matrixTo(&area);
    return std::min(own.width, own.height) * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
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
    pot_.wait(std::dynamic_pointer_cast<runtime::InteractiveObject>(icon));
    rubbed_ = 0;
    lastRub_.reset();
    addEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::rubBeforePickUp);
}

// The child rubs the face before tapping the pot: the pot shows where the paint is.
void PaintingStage::rubBeforePickUp(runtime::MouseEvent& event) {
    auto area = hit_[0].lock();
    const runtime::Point at{event.stageX, event.stageY};
    if (!event.buttonDown || !area || !area->hitTestPoint(at.x, at.y)) {
        lastRub_.reset();
        return;
    }
    if (lastRub_) rubbed_ += std::hypot(at.x - lastRub_->x, at.y - lastRub_->y);
    lastRub_ = at;
    if (rubbed_ < kRubTravel) return;
    rubbed_ = 0;
    pot_.callForAttention();
}

void PaintingStage::onPanBrush() {
    pot_.release();
    removeEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::rubBeforePickUp);
    if (auto area = hit_[0].lock()) area->setVisible(true);
    if (auto icon = icon_.lock()) icon->setVisible(false);
    if (auto brush = brush_.lock()) brush->setVisible(true);
    if (auto sound = SoundAssets::brushPickUpSound()) sound->play();
    lastTip_.reset();
    for (bool& t : touching_) t = false;
    addEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::followBall111);
    if (runtime::Stage* s = stage()) {
        s->holdPress();
        s->addEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &PaintingStage::pickUpAgain);
    }
}

// Tap to hold: a brush put down in the hand is picked up by the next tap anywhere.
void PaintingStage::pickUpAgain() {
    if (runtime::Stage* s = stage()) s->holdPress();
}

void PaintingStage::dropBrush() {
    if (runtime::Stage* s = stage()) {
        s->endHold();
        s->removeEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &PaintingStage::pickUpAgain);
    }
}

void PaintingStage::followBall111(runtime::MouseEvent& event) {
    auto brush = brush_.lock();
    if (!step_ || !brush) return;
    runtime::Point at = globalToLocal({event.stageX, event.stageY});
    brush->setPosition(at.x - kBrushOffsetX, at.y - kBrushOffsetY);
    brush->setRotation(kBrushRotation);
    auto tip = tip_.lock();
    if (!tip) return;
    // Tap to hold: a brush put down moves with the pointer without painting.
    if (runtime::Stage* s = stage(); s && s->tapToHold() && !s->holding()) {
        lastTip_.reset();
        return;
    }
    const runtime::Rect tipBox = tip->getBounds(nullptr);
    const runtime::Point tipAt{tipBox.x + tipBox.width / 2, tipBox.y + tipBox.height / 2};
    if (lastTip_ && std::hypot(tipAt.x - lastTip_->x, tipAt.y - lastTip_->y) < kLeastTravel)
        return;  // resting
    // A stroke runs on from the last move while the tip stays on the area; a jump longer than
    // a slide is a new touch elsewhere, and starts with a dab.
    const bool slid =
        lastTip_ && std::hypot(tipAt.x - lastTip_->x, tipAt.y - lastTip_->y) <= kLongestSlide;
    for (int i = 0; i < (step_->threeAreas ? 3 : 1); ++i) {
        auto area = hit_[i].lock();
        if (!area) continue;
        const bool touching = area->hitTestObject(*tip);
        paintArea(i, *area, touching);
        auto* reveal = dynamic_cast<RevealClip*>(area.get());
        if (touching && reveal) {
            const runtime::Point from = slid && touching_[i] ? *lastTip_ : tipAt;
            reveal->paintAlong(reveal->globalToLocal(from), reveal->globalToLocal(tipAt),
                               paintWidth(*tip, *reveal));
        }
        touching_[i] = touching;
    }
    lastTip_ = tipAt;
}

void PaintingStage::paintArea(int i, runtime::MovieClip& area, bool touching) {
    const bool guarded = i > 0 || step_->revealGuard;
    if (!touching) {
        if (guarded) area.stop();
        return;
    }
    auto b = bar();
    area.play();
    if (b) {
        b->addEventListener(runtime::Event::ENTER_FRAME, this, &PaintingStage::BAREnter1);
        // In the three-area step the progress waits on its target for the last area.
        if (!(step_->threeAreas && b->currentFrame() == step_->barTarget)) b->play();
    }
    if (!guarded || !areaDone(i)) return;
    area.stop();
    if (step_->threeAreas) {
        // A finished wing holds the progress back; a finished hit1 leaves it to the others.
        // The watch stays on: the step ends once every area is done, in whatever order.
        if (b && i > 0) b->stop();
        return;
    }
    if (b) {
        b->stop();
        b->removeEventListener(runtime::Event::ENTER_FRAME, this, &PaintingStage::BAREnter1);
    }
}

bool PaintingStage::areaDone(int i) const {
    auto area = hit_[i].lock();
    // hit1 is done on its last painted frame; hit2 and hit3 on their first finished part.
    const int doneFrame =
        i == 0 ? PaintingStageVariant::kRevealGuardFrame : PaintingStageVariant::kAreaDoneFrame;
    return !area || area->currentFrame() == doneFrame;
}

void PaintingStage::BAREnter1() {
    auto b = bar();
    if (!step_ || !b || b->currentFrame() != step_->barTarget) return;
    if (step_->threeAreas && !(areaDone(0) && areaDone(1) && areaDone(2))) {
        b->stop();  // on its target, until the last area is painted
        return;
    }
    completeStep();
}

void PaintingStage::completeStep() {
    auto b = bar();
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
    for (const auto& each : hit_) {
        if (auto reveal = std::dynamic_pointer_cast<RevealClip>(each.lock())) reveal->fillRest();
    }
    if (auto brush = brush_.lock()) brush->setVisible(false);
    if (auto sound = SoundAssets::stepCompleteSound()) sound->play();
    removeEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::followBall111);
    dropBrush();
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
