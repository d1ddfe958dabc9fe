// Frame 1 of the painting stage: tracing the outline from dot to dot with the pencil.
#include <string>

#include "gamekit/SoundAssets.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "stage/PaintingStage.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

// The looks of an outline point.
constexpr int kTarget = 1;
constexpr int kReached = 2;
constexpr int kWaiting = 3;

int intVar(runtime::DisplayObject& o, std::string_view key) {
    return static_cast<int>(o.vars()[std::string(key)].asNumber(0));
}
double numVar(runtime::DisplayObject& o, std::string_view key) {
    return o.vars()[std::string(key)].asNumber(0);
}

}  // namespace

std::shared_ptr<runtime::MovieClip> PaintingStage::point(int i) const {
    return getChildByNameAs<runtime::MovieClip>("p" + std::to_string(i));
}

void PaintingStage::frame1() {
    stop();
    addEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::followBall7);
    mFlag = variant().points;
    if (!sp_) {
        sp_ = std::make_shared<runtime::Shape>();
        sp_->setName("sp");
        sp1_ = std::make_shared<runtime::Shape>();
        sp1_->setName("sp1");
    }
    addChild(sp_);
    addChild(sp1_);
    linesize = 5;
    lineColor = 0;
    lineFlag = 1;
    for (int i = 1; i <= mFlag; ++i) {
        if (auto p = point(i)) {
            p->gotoAndStop(kWaiting);
            addChild(p);
        }
    }
    if (auto p1 = point(1)) {
        p1->vars()["n"] = 1;
        p1->vars()["x1"] = p1->x();
        p1->vars()["y1"] = p1->y();
        p1->addEventListener(runtime::MouseEvent::MOUSE_DOWN, this, &PaintingStage::lineHandler);
        p1->gotoAndStop(kTarget);
    }
    if (!ball_mc_) {
        auto made = runtime::SymbolRegistry::instance().instantiate(PENCIL);
        ball_mc_ = std::dynamic_pointer_cast<runtime::MovieClip>(made);
        if (!ball_mc_) ball_mc_ = runtime::MovieClip::create<runtime::MovieClip>();
        ball_mc_->setName("ball_mc");
        PaintingStage::letPointerThrough(*ball_mc_);
    }
    ball_mc_->setVisible(false);
    addChild(ball_mc_);
}

void PaintingStage::followBall7(runtime::MouseEvent& event) {
    if (!ball_mc_) return;
    runtime::Point at = globalToLocal({event.stageX, event.stageY});
    ball_mc_->setPosition(at.x, at.y);
}

void PaintingStage::lineHandler(runtime::MouseEvent& event) {
    auto* pressed = event.currentTargetAs<runtime::MovieClip>();
    if (!pressed) return;
    oldX = numVar(*pressed, "x1");
    oldY = numVar(*pressed, "y1");
    flag = true;
    lineFlag = intVar(*pressed, "n");
    for (int i = 1; i <= mFlag; ++i) {
        auto p = point(i);
        if (!p) continue;
        p->vars()["n"] = i;
        p->vars()["m"] = mFlag;
        p->vars()["x1"] = p->x();
        p->vars()["y1"] = p->y();
        p->gotoAndStop(kWaiting);
    }
    if (runtime::Stage* s = stage()) {
        s->holdPress();  // the pencil is picked up
        s->addEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::moveHandler);
        s->addEventListener(runtime::MouseEvent::MOUSE_UP, this, &PaintingStage::upHandlerLine);
        s->addEventListener(runtime::Event::ENTER_FRAME, this, &PaintingStage::checkPointHandler);
    }
    if (ball_mc_) ball_mc_->setVisible(true);
    // The start dot is the first dot reached: the pencil comes with the same answer.
    if (auto sound = SoundAssets::dotReachedSound()) sound->play();
    pressed->gotoAndStop(kReached);
    if (auto p2 = point(2)) p2->gotoAndStop(kTarget);
}

void PaintingStage::drawLine(runtime::Shape& layer, double fromX, double fromY, double toX,
                             double toY) {
    runtime::Graphics& g = layer.graphics();
    g.lineStyle(linesize, lineColor);
    g.moveTo(fromX, fromY);
    g.lineTo(toX, toY);
}

void PaintingStage::moveHandler() {
    if (!flag || !sp1_ || !ball_mc_) return;
    sp1_->graphics().clear();
    auto tip = ball_mc_->getChildByName("hitArea_mc");
    runtime::Point end =
        tip ? tip->localTo(sp1_.get(), {0, 0}) : ball_mc_->localTo(sp1_.get(), {0, 0});
    drawLine(*sp1_, oldX, oldY, end.x, end.y);
}

void PaintingStage::checkPointHandler() {
    if (!ball_mc_) return;
    auto target = point(lineFlag == mFlag ? 1 : lineFlag + 1);
    auto tip = ball_mc_->getChildByName("hitArea_mc");
    if (target && tip && target->hitTestObject(*tip)) activePoint(*target);
}

void PaintingStage::activePoint(runtime::MovieClip& p) {
    const int n = intVar(p, "n");
    const int m = intVar(p, "m");
    if (n == lineFlag + 1 && p.currentFrame() == kTarget) {
        auto from = point(lineFlag);
        p.gotoAndStop(kReached);
        if (auto sound = SoundAssets::dotReachedSound()) sound->play();
        if (from)
            drawLine(*sp_, numVar(*from, "x1"), numVar(*from, "y1"), numVar(p, "x1"),
                     numVar(p, "y1"));
        oldX = numVar(p, "x1");
        oldY = numVar(p, "y1");
        lineFlag = n;
        if (n == m) {
            if (auto p1 = point(1)) p1->gotoAndStop(kTarget);
            if (auto last = point(m)) last->gotoAndStop(kReached);
        } else if (auto next = point(lineFlag + 1)) {
            next->gotoAndStop(kTarget);
        }
    } else if (n == 1 && p.currentFrame() == kTarget && lineFlag == m) {
        if (auto last = point(lineFlag)) {
            drawLine(*sp_, numVar(*last, "x1"), numVar(*last, "y1"), numVar(p, "x1"),
                     numVar(p, "y1"));
        }
        p.gotoAndStop(kReached);
        if (auto sound = SoundAssets::dotReachedSound()) sound->play();
        stopTracing();
        if (ball_mc_) ball_mc_->setVisible(false);
        sp_->graphics().clear();
        sp1_->graphics().clear();
        for (int i = 1; i <= PaintingStageVariant::kMaxPoints; ++i) {
            if (auto each = point(i)) each->setVisible(false);
        }
        gotoAndStop(2);
    }
}

void PaintingStage::stopTracing() {
    if (runtime::Stage* s = stage()) {
        s->endHold();
        s->removeEventListener(runtime::MouseEvent::MOUSE_MOVE, this, &PaintingStage::moveHandler);
        s->removeEventListener(runtime::MouseEvent::MOUSE_UP, this, &PaintingStage::upHandlerLine);
        s->removeEventListener(runtime::Event::ENTER_FRAME, this,
                               &PaintingStage::checkPointHandler);
    }
}

void PaintingStage::upHandlerLine(runtime::MouseEvent& event) {
    // A finger lifted on the target still reaches it: closing the outline at the last moment
    // must not throw the whole outline away.
    followBall7(event);
    checkPointHandler();
    if (currentFrame() != 1) return;
    if (sp_) sp_->graphics().clear();
    if (sp1_) sp1_->graphics().clear();
    lineFlag = 1;
    for (int i = 1; i <= mFlag; ++i) {
        if (auto p = point(i)) p->gotoAndStop(kWaiting);
    }
    if (auto p1 = point(1)) p1->gotoAndStop(kTarget);
    flag = false;
    stopTracing();
    if (ball_mc_) ball_mc_->setVisible(false);
}

}  // namespace fp
