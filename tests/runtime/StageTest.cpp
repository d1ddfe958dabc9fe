#include "runtime/Stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/KeyboardFocus.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

using namespace fp::runtime;

namespace {

std::shared_ptr<Sprite> button(const std::string& name, double x, double y, double size) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, size, size);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

std::string targetName(Stage& stage, double x, double y) {
    auto t = stage.hitTarget(Point{x, y});
    return t.get() == &stage ? "stage" : t->name();
}

// Records every pointer event an object hears, as "type@name".
struct PointerLog {
    std::vector<std::string> entries;
    void watch(DisplayObject& o) {
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                          MouseEvent::MOUSE_MOVE}) {
            o.addEventListener(type, [this, &o](Event& e) {
                if (e.currentTarget() == &o) {
                    auto* t = e.targetAs<DisplayObject>();
                    entries.push_back(e.type() + "@" + (t->asStage() ? "stage" : t->name()));
                }
            });
        }
    }
};

}  // namespace

TEST(Stage, TargetIsTopmostVisibleEnabledObjectUnderThePoint) {
    auto stage = std::make_shared<Stage>();
    auto low = stage->addChild(button("low", 0, 0, 100));
    auto high = stage->addChild(button("high", 50, 50, 100));
    EXPECT_EQ(targetName(*stage, 75, 75), "high");
    EXPECT_EQ(targetName(*stage, 25, 25), "low");
    EXPECT_EQ(targetName(*stage, 500, 500), "stage");
    high->setVisible(false);
    EXPECT_EQ(targetName(*stage, 75, 75), "low") << "hidden objects take no pointer events";
    high->setVisible(true);
    high->setMouseEnabled(false);
    EXPECT_EQ(targetName(*stage, 75, 75), "low") << "a disabled object lets the pointer through";

    auto label = high->addChild(std::make_shared<Shape>());  // drawing of a disabled owner
    label->graphics().drawRect(0, 0, 10, 10);
    EXPECT_EQ(targetName(*stage, 55, 55), "low");
    high->setMouseEnabled(true);
    EXPECT_EQ(targetName(*stage, 55, 55), "high") << "a shape's hit counts for its parent";
    auto knob = high->addChild(button("knob", 20, 20, 10));
    EXPECT_EQ(targetName(*stage, 75, 75), "knob");
    high->setMouseChildren(false);
    EXPECT_EQ(targetName(*stage, 75, 75), "high");
}

TEST(Stage, ContentHitHookDecidesWhatIsUnderThePoint) {
    auto stage = std::make_shared<Stage>();
    auto low = stage->addChild(button("low", 0, 0, 100));
    auto round = stage->addChild(button("round", 0, 0, 100));
    // A round button: its square corners are transparent.
    stage->setContentHitTest([&](const DisplayObject& o, Point p) {
        if (&o != round.get()) return o.contentBounds().contains(p);
        double dx = p.x - 50, dy = p.y - 50;
        return dx * dx + dy * dy <= 50 * 50;
    });
    EXPECT_EQ(targetName(*stage, 50, 50), "round");
    EXPECT_EQ(targetName(*stage, 3, 3), "low");
}

TEST(Stage, ScreenPixelsMapToStageUnitsXAndYApart) {
    auto stage = std::make_shared<Stage>();
    stage->setScreenSize(2048, 1536 / 2);  // x doubled, y kept
    auto b = stage->addChild(button("b", 100, 100, 50));
    std::vector<Point> seen;
    b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        seen.push_back({m.stageX, m.stageY});
        seen.push_back({m.localX, m.localY});
    });
    stage->pointer(PointerAction::Down, 250, 120);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (Point{125, 120}));
    EXPECT_EQ(seen[1], (Point{25, 20}));
}

TEST(Stage, ClickIsPressAndReleaseOnTheSameObject) {
    auto stage = std::make_shared<Stage>();
    auto a = stage->addChild(button("a", 0, 0, 100));
    auto b = stage->addChild(button("b", 200, 0, 100));
    PointerLog log;
    log.watch(*stage);
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Up, 20, 20);
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Move, 210, 10);
    stage->pointerAtStage(PointerAction::Up, 210, 10);  // released elsewhere: no click
    stage->pointerAtStage(PointerAction::Move, 600, 600);
    stage->pointerAtStage(PointerAction::Up, 600, 600);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"mouseDown@a", "mouseUp@a", "click@a",
                                                     "mouseDown@a", "mouseMove@b", "mouseUp@b",
                                                     "mouseMove@stage", "mouseUp@stage"}));
}

// A button that shrinks under the finger (press feedback) still takes the tap when the finger
// lifts where it came down, on the button as it was when pressed; lifting beyond it does not.
TEST(Stage, AButtonThatShrinksOnItsPressStillTakesTheTap) {
    struct Case {
        const char* what;
        Point release;
        bool hidesOnPress;
        std::vector<std::string> clicks;
    };
    const std::vector<Case> cases = {
        {"lifted where it was pressed, near the edge", {95, 50}, false, {"a"}},
        {"lifted beside the button as pressed", {130, 50}, false, {}},
        {"a button that hid itself on its press", {95, 50}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        auto a = stage->addChild(button("a", 0, 0, 100));
        std::vector<std::string> clicks;
        a->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) {
            a->setScaleX(0.8);
            a->setScaleY(0.8);
            if (c.hidesOnPress) a->setVisible(false);
        });
        a->addEventListener(MouseEvent::CLICK, [&](Event&) { clicks.push_back("a"); });
        stage->pointerAtStage(PointerAction::Down, 95, 50);
        stage->pointerAtStage(PointerAction::Up, c.release.x, c.release.y);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(Stage, AStoppedPressStillAllowsTheClick) {
    auto stage = std::make_shared<Stage>();
    auto panel = stage->addChild(button("panel", 0, 0, 100));
    auto badge = panel->addChild(std::make_shared<Shape>());  // a marker drawn on the panel
    badge->graphics().drawRect(0, 0, 20, 20);
    std::vector<std::string> log;
    ListenerId interceptor = 0;
    // Takes the first press ahead of every other listener, then lets go of the panel.
    interceptor = panel->addEventListener(
        MouseEvent::MOUSE_DOWN,
        [&](Event& e) {
            e.stopImmediatePropagation();
            badge->setVisible(false);
            panel->removeEventListener(interceptor);
            log.push_back("intercepted");
        },
        1000);
    panel->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("press"); });
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { log.push_back("stage press"); });
    panel->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { log.push_back("release"); });
    panel->addEventListener(MouseEvent::CLICK, [&](Event&) { log.push_back("click"); });
    stage->pointerAtStage(PointerAction::Down, 5, 5);
    stage->pointerAtStage(PointerAction::Up, 5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"intercepted", "release", "click"}));
}

TEST(Stage, AClickGoesToTheNearestListeningContainerOfPressAndRelease) {
    // A panel (0..200) holding a badge (0..50) and a sticker (100..150), both interactive.
    struct Case {
        const char* what;
        Point press, release;
        bool panelListens;
        std::vector<std::string> clicks;
    };
    const std::vector<Case> cases = {
        {"press on the badge, release on the panel", {10, 10}, {180, 180}, true, {"panel"}},
        {"press on the panel, release on the badge", {180, 180}, {10, 10}, true, {"panel"}},
        {"press on the badge, release on the sticker", {10, 10}, {120, 120}, true, {"panel"}},
        {"the panel does not listen", {10, 10}, {180, 180}, false, {}},
        {"press on the panel, release beside it", {180, 180}, {500, 500}, true, {}},
        {"press and release on the sticker", {110, 110}, {120, 120}, true, {"sticker"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        auto panel = stage->addChild(button("panel", 0, 0, 200));
        auto badge = panel->addChild(button("badge", 0, 0, 50));
        auto sticker = panel->addChild(button("sticker", 100, 100, 50));
        std::vector<std::string> clicks;
        int stageClicks = 0;
        auto record = [&](Event& e) {
            if (e.currentTarget() == e.target())
                clicks.push_back(e.targetAs<DisplayObject>()->name());
        };
        if (c.panelListens) panel->addEventListener(MouseEvent::CLICK, record);
        badge->addEventListener(MouseEvent::CLICK, record);
        sticker->addEventListener(MouseEvent::CLICK, record);
        stage->addEventListener(MouseEvent::CLICK, [&](Event&) { ++stageClicks; });
        // The badge lets go on its press, as an ad-unlock badge does.
        badge->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { badge->setVisible(false); });

        stage->pointerAtStage(PointerAction::Down, c.press.x, c.press.y);
        stage->pointerAtStage(PointerAction::Up, c.release.x, c.release.y);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(stageClicks, static_cast<int>(c.clicks.size())) << "clicks bubble to the stage";
    }
}

TEST(Stage, ClickHandlerMayReplaceTheScreenHoldingItsButton) {
    auto stage = std::make_shared<Stage>();
    auto screen = stage->addChild(std::make_shared<Sprite>());
    auto btn = screen->addChild(button("btn", 0, 0, 50));
    std::weak_ptr<Sprite> oldScreen = screen;
    int stageClicks = 0;
    stage->addEventListener(MouseEvent::CLICK, [&](Event&) { ++stageClicks; });
    btn->addEventListener(MouseEvent::CLICK, [&](Event&) {
        stage->removeChildren();
        stage->addChild(std::make_shared<Sprite>());
    });
    screen.reset();
    btn.reset();
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Up, 10, 10);
    EXPECT_TRUE(oldScreen.expired());
    EXPECT_EQ(stageClicks, 1) << "the click still bubbles along its recorded path";
    stage->pointerAtStage(PointerAction::Move, 10, 10);  // the hovered button is gone
}

TEST(Stage, HandCursorOverButtonModeObjects) {
    auto stage = std::make_shared<Stage>();
    auto b = stage->addChild(button("b", 0, 0, 50));
    b->setButtonMode(true);
    stage->pointerAtStage(PointerAction::Move, 10, 10);
    EXPECT_TRUE(stage->handCursor());
    stage->pointerAtStage(PointerAction::Move, 100, 100);
    EXPECT_FALSE(stage->handCursor());
}

// Tap to hold: a press the game holds stays down past its release (moves go on as a drag);
// the next tap's press is not heard and its release ends the drag, pressing nothing. A hold
// asked for in a click holds from that click on; without tap to hold nothing is held.
TEST(Stage, TapToHoldKeepsAPickedUpPressDownUntilTheNextTap) {
    struct Case {
        const char* what;
        bool tapToHold;
        std::string_view askOn;  // the event of `a` that asks for the hold
        std::vector<std::string> heard;
    } cases[] = {
        {"held from the press",
         true,
         MouseEvent::MOUSE_DOWN,
         {"mouseDown@a", "mouseMove@a:down", "mouseMove@b:down", "mouseMove@b:down", "mouseUp@b"}},
        {"held from the click",
         true,
         MouseEvent::CLICK,
         {"mouseDown@a", "mouseUp@a", "click@a", "mouseMove@b:down", "mouseMove@b:down",
          "mouseUp@b"}},
        {"off",
         false,
         MouseEvent::MOUSE_DOWN,
         {"mouseDown@a", "mouseUp@a", "click@a", "mouseMove@b", "mouseDown@b", "mouseUp@b",
          "click@b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>();
        stage->setTapToHold(c.tapToHold);
        auto a = stage->addChild(button("a", 0, 0, 100));
        auto b = stage->addChild(button("b", 200, 0, 100));
        std::vector<std::string> heard;
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                          MouseEvent::MOUSE_MOVE}) {
            stage->addEventListener(type, [&heard](Event& e) {
                auto& m = static_cast<MouseEvent&>(e);
                heard.push_back(
                    e.type() + "@" + e.targetAs<DisplayObject>()->name() +
                    (e.type() == MouseEvent::MOUSE_MOVE && m.buttonDown ? ":down" : ""));
            });
        }
        a->addEventListener(c.askOn, [&stage](Event&) { stage->holdPress(); });
        stage->pointerAtStage(PointerAction::Down, 10, 10);
        stage->pointerAtStage(PointerAction::Up, 10, 10);
        stage->pointerAtStage(PointerAction::Move, 210, 10);
        stage->pointerAtStage(PointerAction::Down, 210, 10);
        stage->pointerAtStage(PointerAction::Up, 210, 10);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(stage->pointerDown());
        EXPECT_FALSE(stage->holding());
    }
}

// The game moved on while something was held: the next tap is an ordinary one.
TEST(Stage, AnEndedHoldLeavesTheNextTapOrdinary) {
    auto stage = std::make_shared<Stage>();
    stage->setTapToHold(true);
    auto a = stage->addChild(button("a", 0, 0, 100));
    const auto ask =
        a->addEventListener(MouseEvent::MOUSE_DOWN, [&stage](Event&) { stage->holdPress(); });
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Up, 10, 10);
    ASSERT_TRUE(stage->holding());
    stage->endHold();
    EXPECT_FALSE(stage->pointerDown());
    int clicks = 0;
    a->addEventListener(MouseEvent::CLICK, [&clicks](Event&) { ++clicks; });
    a->removeEventListener(ask);
    stage->pointerAtStage(PointerAction::Down, 10, 10);
    stage->pointerAtStage(PointerAction::Up, 10, 10);
    EXPECT_EQ(clicks, 1);
}

// The keyboard's ring goes round the controls of the topmost layer that has any (a popup
// keeps the keys), in reading order, leaves out a layer over the whole stage, lets the
// pointer through to what it rings, and Enter clicks the ringed control.
TEST(KeyboardFocus, RingsTheTopLayersControlsInReadingOrderAndLetsThePointerThrough) {
    auto stage = std::make_shared<Stage>();
    auto screen = stage->addChild(std::make_shared<Sprite>());
    std::vector<std::string> clicked;
    auto control = [&](const std::string& name, double x, double y, Sprite& into) {
        auto b = into.addChild(button(name, x, y, 100));
        b->addEventListener(MouseEvent::CLICK,
                            [&clicked, name](Event&) { clicked.push_back(name); });
        return b;
    };
    control("lowRight", 600, 400, *screen);
    control("topRight", 600, 0, *screen);
    control("topLeft", 0, 10, *screen);
    KeyboardFocus focus(stage);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& c : focus.controls()) out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"topLeft", "topRight", "lowRight"}));
    EXPECT_TRUE(focus.key(Key::Tab));
    EXPECT_TRUE(focus.key(Key::Tab));
    EXPECT_TRUE(focus.key(Key::Enter));
    EXPECT_EQ(clicked, (std::vector<std::string>{"topRight"}));
    EXPECT_TRUE(focus.key(Key::Left));
    EXPECT_TRUE(focus.key(Key::Left));  // round to the last
    EXPECT_EQ(focus.focused()->name(), "lowRight");
    stage->dispatchEvent(Event(Event::ENTER_FRAME));
    EXPECT_EQ(targetName(*stage, 650, 450), "lowRight") << "the ring lets the pointer through";

    auto popup = stage->addChild(std::make_shared<Sprite>());
    auto dim = popup->addChild(button("dim", 0, 0, 2000));
    dim->addEventListener(MouseEvent::CLICK, [](Event&) {});
    control("ok", 300, 300, *popup);
    EXPECT_EQ(names(), (std::vector<std::string>{"ok"})) << "the popup keeps the keys";
}

// The ring follows its control each frame only while it rings one, so a screen the keys
// never touched asks for no frames.
TEST(KeyboardFocus, FollowsEachFrameOnlyWhileItRingsAControl) {
    auto stage = std::make_shared<Stage>();
    auto screen = stage->addChild(std::make_shared<Sprite>());
    auto only = screen->addChild(button("only", 100, 100, 100));
    only->addEventListener(MouseEvent::CLICK, [](Event&) {});
    KeyboardFocus focus(stage);
    EXPECT_FALSE(stage->hasEventListener(Event::ENTER_FRAME));
    ASSERT_TRUE(focus.key(Key::Tab));
    EXPECT_TRUE(stage->hasEventListener(Event::ENTER_FRAME));
    only->setX(300);
    stage->dispatchEvent(Event(Event::ENTER_FRAME));
    EXPECT_GT(focus.ring()->getBounds(nullptr).x, 250) << "the ring went with its control";
    only->removeFromParent();
    stage->dispatchEvent(Event(Event::ENTER_FRAME));
    EXPECT_FALSE(focus.ring()->visible());
    EXPECT_FALSE(stage->hasEventListener(Event::ENTER_FRAME));
}
