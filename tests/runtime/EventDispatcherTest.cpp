#include "runtime/EventDispatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"

using namespace fp::runtime;

namespace {

// An owner that records which of its handlers ran, into a shared log.
struct Recorder : Trackable {
    explicit Recorder(std::vector<std::string>& log, std::string tag = "r")
        : log(log), tag(std::move(tag)) {}
    void onA(Event&) { log.push_back(tag + ".a"); }
    void onB(Event&) { log.push_back(tag + ".b"); }
    void onBare() { log.push_back(tag + ".bare"); }
    void onMouse(MouseEvent& e) { log.push_back(tag + ".mouse" + std::to_string(int(e.stageX))); }
    std::vector<std::string>& log;
    std::string tag;
};

struct SharedRecorder : std::enable_shared_from_this<SharedRecorder> {
    int calls = 0;
    void on(Event&) { ++calls; }
};

}  // namespace

TEST(EventDispatcher, SameOwnerAndMemberRegisteredTwiceIsOneListener) {
    std::vector<std::string> log;
    Recorder r(log);
    EventDispatcher d;
    d.addEventListener("x", &r, &Recorder::onA);
    d.addEventListener("x", &r, &Recorder::onA, 5);  // same pair: no effect
    d.addEventListener("x", &r, &Recorder::onB);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"r.a", "r.b"}));

    log.clear();
    d.removeEventListener("x", &r, &Recorder::onA);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"r.b"})) << "removal names the same pair";
}

TEST(EventDispatcher, TwoOwnersOfOneClassAreDistinctListeners) {
    std::vector<std::string> log;
    Recorder one(log, "1"), two(log, "2");
    EventDispatcher d;
    d.addEventListener("x", &one, &Recorder::onA);
    d.addEventListener("x", &two, &Recorder::onA);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"1.a", "2.a"}));
}

TEST(EventDispatcher, HigherPriorityFirstThenRegistrationOrder) {
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c"), d(log, "d");
    EventDispatcher src;
    src.addEventListener("x", &a, &Recorder::onA, 0);
    src.addEventListener("x", &b, &Recorder::onA, 10);
    src.addEventListener("x", &c, &Recorder::onA, -3);
    src.addEventListener("x", &d, &Recorder::onA, 10);
    src.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"b.a", "d.a", "a.a", "c.a"}));
}

TEST(EventDispatcher, WeakOwnerIsNotKeptAliveAndNeverCalledOnceGone) {
    EventDispatcher d;
    auto owner = std::make_shared<SharedRecorder>();
    std::weak_ptr<SharedRecorder> watch = owner;
    d.addEventListener("x", owner, &SharedRecorder::on);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(owner->calls, 1);
    owner.reset();
    EXPECT_TRUE(watch.expired()) << "a listener must not keep its owner alive";
    d.dispatchEvent(Event("x"));  // must not touch the gone owner
    EXPECT_FALSE(d.hasEventListener("x"));

    std::vector<std::string> log;
    {
        auto r = std::make_unique<Recorder>(log);
        d.addEventListener("y", r.get(), &Recorder::onA);  // raw Trackable owner
    }
    d.dispatchEvent(Event("y"));
    EXPECT_TRUE(log.empty());
}

TEST(EventDispatcher, GoneOwnersOfATypeNeverSentDoNotPileUp) {
    // A long-lived dispatcher whose "complete" never comes, and a short-lived owner per
    // visit listening for it: the records must not grow with the visits.
    EventDispatcher d;
    auto survivor = std::make_shared<SharedRecorder>();
    d.addEventListener("complete", survivor, &SharedRecorder::on);
    std::weak_ptr<SharedRecorder> last;
    for (int visit = 0; visit < 1000; ++visit) {
        auto owner = std::make_shared<SharedRecorder>();
        d.addEventListener("complete", owner, &SharedRecorder::on);
        last = owner;
    }
    EXPECT_EQ(d.listenerRecords("complete"), 2u) << "the survivor and the latest gone owner";
    EXPECT_EQ(last.use_count(), 0);
    d.dispatchEvent(Event("complete"));
    EXPECT_EQ(survivor->calls, 1);
    EXPECT_EQ(d.listenerRecords("complete"), 1u);
}

TEST(EventDispatcher, OwningRegistrationKeepsOwnerUntilRemoved) {
    EventDispatcher d;
    auto owner = std::make_shared<SharedRecorder>();
    std::weak_ptr<SharedRecorder> watch = owner;
    d.addOwningEventListener("x", owner, &SharedRecorder::on);
    owner.reset();
    ASSERT_FALSE(watch.expired());
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(watch.lock()->calls, 1);
    d.removeEventListener("x", watch.lock(), &SharedRecorder::on);
    EXPECT_TRUE(watch.expired());
}

TEST(EventDispatcher, MemberTakingASubclassHearsThatClass) {
    std::vector<std::string> log;
    Recorder r(log);
    EventDispatcher d;
    d.addEventListener("x", &r, &Recorder::onMouse);
    d.addEventListener("x", &r, &Recorder::onBare);
    d.dispatchEvent(MouseEvent("x", 7, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"r.mouse7", "r.bare"}));
}

TEST(EventDispatcher, AMemberTakingAnotherClassThanTheEventSentIsAMistake) {
    std::vector<std::string> log;
    Recorder r(log);
    EventDispatcher d;
    d.addEventListener("x", &r, &Recorder::onMouse);
#ifdef NDEBUG
    d.dispatchEvent(Event("x"));
    EXPECT_TRUE(log.empty()) << "release builds skip the handler";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(d.dispatchEvent(Event("x")), "does not match the event");
#endif
}

TEST(EventDispatcher, AnEventForwardedByAListenerKeepsItsTargetForTheRestOfItsDispatch) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    EventDispatcher elsewhere;
    EventDispatcher* heardTarget = nullptr;
    EventDispatcher* forwardedTarget = nullptr;
    child->addEventListener("x", [&](Event& e) {
        elsewhere.dispatchEvent(e);
        EXPECT_EQ(e.target(), child.get());
        EXPECT_EQ(e.currentTarget(), child.get());
        EXPECT_EQ(e.phase(), EventPhase::AtTarget);
    });
    elsewhere.addEventListener("x", [&](Event& e) {
        forwardedTarget = e.target();
        e.stopPropagation();
    });
    parent->addEventListener("x", [&](Event& e) { heardTarget = e.target(); });
    child->dispatchEvent(Event("x", true));
    EXPECT_EQ(forwardedTarget, &elsewhere);
    EXPECT_EQ(heardTarget, child.get()) << "the stop inside the forwarded dispatch is its own";
}

TEST(EventDispatcher, ListenerRemovingItselfDuringDispatchIsNotCalledAgain) {
    EventDispatcher d;
    int calls = 0;
    ListenerId id = 0;
    id = d.addEventListener("x", [&](Event&) {
        ++calls;
        d.removeEventListener(id);
    });
    d.dispatchEvent(Event("x"));
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, ListenerRemovingALaterOneDuringDispatchSkipsIt) {
    EventDispatcher d;
    std::vector<std::string> log;
    ListenerId later = 0;
    d.addEventListener("x", [&](Event&) {
        log.push_back("first");
        d.removeEventListener(later);
    });
    later = d.addEventListener("x", [&](Event&) { log.push_back("later"); });
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST(EventDispatcher, ListenerAddedDuringDispatchIsFirstHeardNextTime) {
    EventDispatcher d;
    std::vector<std::string> log;
    bool added = false;
    d.addEventListener("x", [&](Event&) {
        log.push_back("adder");
        if (!added) {
            added = true;
            d.addEventListener(
                "x", [&](Event&) { log.push_back("new"); }, 100);
        }
    });
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"adder"}));
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "new", "adder"}));
}

TEST(EventDispatcher, OwnerDestroyedByAnEarlierListenerIsNotCalled) {
    EventDispatcher d;
    auto victim = std::make_shared<SharedRecorder>();
    d.addEventListener("x", [&](Event&) { victim.reset(); });
    d.addEventListener("x", victim, &SharedRecorder::on);
    d.dispatchEvent(Event("x"));  // ASan would catch a call into the freed owner
    EXPECT_EQ(victim, nullptr);
}

TEST(EventDispatcher, StopImmediateSkipsTheRestButStopOnlyLaterObjects) {
    auto parent = std::make_shared<Sprite>();
    auto child = parent->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    child->addEventListener("x", [&](Event& e) {
        log.push_back("child1");
        e.stopPropagation();
    });
    child->addEventListener("x", [&](Event&) { log.push_back("child2"); });
    parent->addEventListener("x", [&](Event&) { log.push_back("parent"); });
    child->dispatchEvent(Event("x", true));
    EXPECT_EQ(log, (std::vector<std::string>{"child1", "child2"}));

    log.clear();
    auto grand = child->addChild(std::make_shared<Sprite>());
    grand->addEventListener("y", [&](Event& e) {
        log.push_back("grand1");
        e.stopImmediatePropagation();
    });
    grand->addEventListener("y", [&](Event&) { log.push_back("grand2"); });
    child->addEventListener("y", [&](Event&) { log.push_back("child"); });
    grand->dispatchEvent(Event("y", true));
    EXPECT_EQ(log, (std::vector<std::string>{"grand1"}));
}

TEST(EventDispatcher, CaptureTargetBubbleOrderWithPhasesAndTargets) {
    auto top = std::make_shared<Sprite>();
    auto mid = top->addChild(std::make_shared<Sprite>());
    auto leaf = mid->addChild(std::make_shared<Sprite>());
    std::vector<std::string> log;
    auto note = [&](const char* who) {
        return [&log, who](Event& e) {
            const char* phase[] = {"none", "capture", "target", "bubble"};
            log.push_back(std::string(who) + ":" + phase[static_cast<int>(e.phase())]);
        };
    };
    top->addEventListener("x", note("top"), 0, true);
    mid->addEventListener("x", note("mid"), 0, true);
    leaf->addEventListener("x", note("leaf"), 0, true);  // capture on the target: not heard
    leaf->addEventListener("x", note("leaf"));
    mid->addEventListener("x", note("mid"));
    top->addEventListener("x", note("top"));
    Event bubbling("x", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"top:capture", "mid:capture", "leaf:target",
                                             "mid:bubble", "top:bubble"}));
    EXPECT_EQ(bubbling.target(), leaf.get());

    log.clear();
    leaf->dispatchEvent(Event("x", false));
    EXPECT_EQ(log, (std::vector<std::string>{"top:capture", "mid:capture", "leaf:target"}))
        << "an event that does not bubble still has a capture phase";
}

TEST(EventDispatcher, HandlerMayDetachAndDropItsOwnObjectMidDispatch) {
    auto root = std::make_shared<Sprite>();
    auto screen = root->addChild(std::make_shared<Sprite>());
    auto button = screen->addChild(std::make_shared<Sprite>());
    std::weak_ptr<Sprite> watchScreen = screen;
    std::vector<std::string> log;
    button->addEventListener("click", [&](Event&) {
        root->removeChild(watchScreen.lock());  // replace the screen that holds the button
        root->addChild(std::make_shared<Sprite>());
        log.push_back("button");
    });
    screen->addEventListener("click", [&](Event&) { log.push_back("screen"); });
    screen.reset();
    std::weak_ptr<Sprite> watchButton = button;
    Event click("click", true);
    auto* raw = button.get();
    button.reset();
    raw->dispatchEvent(click);
    // The recorded path still bubbles to the old screen, held alive until the end.
    EXPECT_EQ(log, (std::vector<std::string>{"button", "screen"}));
    EXPECT_TRUE(watchScreen.expired()) << "the replaced screen goes once the dispatch ends";
    EXPECT_TRUE(watchButton.expired());
}
