// "A callback changes the thing that called it", across the units that call back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MouseEvent.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Timer.hpp"
#include "runtime/TimerEvent.hpp"
#include "runtime/TweenManager.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

class Reentrancy : public RuntimeFixture {};

std::shared_ptr<Sprite> pad(double x, double y) {
    auto s = std::make_shared<Sprite>();
    s->graphics().drawRect(0, 0, 50, 50);
    s->setPosition(x, y);
    return s;
}

}  // namespace

TEST_F(Reentrancy, TimerListenerStopsItsOwnTimer) {
    auto t = std::make_shared<Timer>(10, 5);
    int ticks = 0, completes = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++ticks;
        t->stop();
    });
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    t->start();
    Ticker::instance().steps(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(Reentrancy, TimerCompleteListenerRestartsItsTimer) {
    auto t = std::make_shared<Timer>(10, 1);
    int completes = 0;
    t->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) {
        if (++completes < 3) {
            t->reset();
            t->start();
        }
    });
    t->start();
    Ticker::instance().steps(10);
    EXPECT_EQ(completes, 3);
}

TEST_F(Reentrancy, DelayCancelsAnotherDelayDueInTheSameTick) {
    auto& s = Scheduler::instance();
    std::vector<std::string> log;
    DelayHandle second;
    s.after(10, [&] {
        log.push_back("first");
        second.cancel();
    });
    second = s.after(10, [&] { log.push_back("second"); });
    Ticker::instance().step();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(Reentrancy, EnterFrameListenerRemovesAnotherObjectsListener) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    int bFrames = 0;
    ListenerId bId = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bFrames; });
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { b->removeEventListener(bId); });
    // a joined after b, so b hears the first tick before a removes it.
    Ticker::instance().steps(3);
    EXPECT_EQ(bFrames, 1);
}

TEST_F(Reentrancy, EnterFrameListenerDestroysAnotherListeningObject) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    int bFrames = 0;
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { b.reset(); });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bFrames; });
    Ticker::instance().steps(2);
    EXPECT_EQ(bFrames, 0);
}

TEST_F(Reentrancy, TweenCompletionKillsTweensOfItsOwnObject) {
    auto s = pad(0, 0);
    auto& tw = TweenManager::instance();
    tw.to(s, 0.5, {.alpha = 0.5}, kDefaultEasing, [&] { tw.killTweensOf(s.get()); });
    tw.to(s, 2, {.x = 100});
    Ticker::instance().steps(20);
    EXPECT_FALSE(tw.isTweening(s.get()));
    double x = s->x();
    Ticker::instance().steps(20);
    EXPECT_EQ(s->x(), x);
}

TEST_F(Reentrancy, ChildFirstFrameScriptMovesItsParentOn) {
    std::vector<std::string> log;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 3;
    Placement p;
    p.name = "kid";
    p.firstFrame = 1;
    p.lastFrame = 3;
    MovieClip* parentClip = nullptr;
    p.build = [&] {
        auto kid = MovieClip::create<MovieClip>();
        kid->addFrameScript(1, [&] { parentClip->gotoAndStop(3); });
        return kid;
    };
    tl->placements.push_back(p);
    auto clip = std::make_shared<MovieClip>(tl);
    parentClip = clip.get();
    clip->addFrameScript(1, [&] { log.push_back("frame1"); });
    clip->addFrameScript(3, [&] { log.push_back("frame3"); });
    clip->start();
    EXPECT_EQ(log, (std::vector<std::string>{"frame3"})) << "the left frame's script is skipped";
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->numChildren(), 1);
}

TEST_F(Reentrancy, FrameScriptReplacesItselfAndRemovesItsClipFromTheStage) {
    auto stage = std::make_shared<Stage>();
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    auto clip = stage->addChild(MovieClip::create<MovieClip>(tl));
    int first = 0, second = 0;
    clip->addFrameScript(2, [&, c = clip.get()] {
        ++first;
        c->addFrameScript(2, [&] { ++second; });
        c->removeFromParent();
    });
    clip.reset();  // only the stage held it
    Ticker::instance().steps(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the clip went with its removal";
}

TEST_F(Reentrancy, PressHandlerRemovesTheObjectUnderThePointer) {
    auto stage = std::make_shared<Stage>();
    auto under = stage->addChild(pad(0, 0));
    auto top = stage->addChild(pad(0, 0));
    int underClicks = 0, stageUps = 0;
    top->addEventListener(MouseEvent::MOUSE_DOWN,
                          [t = top.get()](Event&) { t->removeFromParent(); });
    under->addEventListener(MouseEvent::CLICK, [&](Event&) { ++underClicks; });
    stage->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { ++stageUps; });
    top.reset();
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Up, 10, 10);
    EXPECT_EQ(stageUps, 1);
    EXPECT_EQ(underClicks, 0) << "pressed one object, released on another";
}

TEST_F(Reentrancy, ListenerRemovesAListenerOfAnObjectFurtherUpThePath) {
    auto parent = std::make_shared<Sprite>();
    auto child = parent->addChild(std::make_shared<Sprite>());
    int parentHeard = 0;
    ListenerId up = parent->addEventListener("ping", [&](Event&) { ++parentHeard; });
    child->addEventListener("ping", [&](Event&) { parent->removeEventListener(up); });
    child->dispatchEvent(Event("ping", true));
    EXPECT_EQ(parentHeard, 0);
}
