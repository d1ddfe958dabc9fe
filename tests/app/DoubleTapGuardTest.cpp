// The double-tap guard at its edges: how far and how late a second press may come and still
// go nowhere, and what follows a press it swallowed.
#include "app/DoubleTapGuard.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::test {
namespace {

using runtime::PointerAction;

class DoubleTapGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Clock::instance().useVirtual(1000);
        // The new screen: one sprite over the whole stage that notes what reaches it.
        screen->graphics().beginFill(0x336699);
        screen->graphics().drawRect(0, 0, 1024, 768);
        screen->graphics().endFill();
        for (auto type : {runtime::MouseEvent::MOUSE_DOWN, runtime::MouseEvent::MOUSE_UP,
                          runtime::MouseEvent::CLICK})
            screen->addEventListener(type, [this](runtime::Event& e) { heard.push_back(e.type()); });
        stage->addChild(screen);
    }
    void TearDown() override { runtime::Clock::instance().useReal(); }

    void at(PointerAction action, double x, double y) { stage->pointerAtStage(action, x, y); }
    // A tap at (100, 100) that changed the screen.
    void firstTap() {
        at(PointerAction::Down, 100, 100);
        at(PointerAction::Up, 100, 100);
        guard.screenChanged();
        heard.clear();
    }
    static void later(double ms) { runtime::Clock::instance().advance(ms); }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::shared_ptr<runtime::Sprite> screen = std::make_shared<runtime::Sprite>();
    DoubleTapGuard guard{stage};
    std::vector<std::string> heard;
};

const std::vector<std::string> kWholeTap = {"mouseDown", "mouseUp", "click"};

TEST_F(DoubleTapGuardTest, ASecondTapIsSwallowedUpToTheRadiusAndTheEndOfTheWindow) {
    struct Case {
        const char* name;
        double dx, dy, afterMs;
        bool swallowed;
    } cases[] = {
        {"on the spot", 0, 0, 200, true},
        {"at the radius", 60, 80, 200, true},  // 100 units away
        {"just past the radius", 60, 80.5, 200, false},
        {"at the window's end", 0, 0, DoubleTapGuard::kWindowMs, true},
        {"just past the window", 0, 0, DoubleTapGuard::kWindowMs + 0.5, false},
        {"far and late", 300, 0, 900, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        firstTap();
        later(c.afterMs);
        at(PointerAction::Down, 100 + c.dx, 100 + c.dy);
        at(PointerAction::Up, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(heard, c.swallowed ? std::vector<std::string>{} : kWholeTap);
        later(1000);  // the next case starts clear of this one's window
    }
}

TEST_F(DoubleTapGuardTest, TheReleaseAndClickOfASwallowedPressGoNowhereWhereverAndWheneverTheyCome) {
    firstTap();
    later(400);
    at(PointerAction::Down, 110, 100);
    later(300);  // the window has passed by the release, far from the spot
    at(PointerAction::Move, 600, 500);
    at(PointerAction::Up, 600, 500);
    EXPECT_TRUE(heard.empty());

    at(PointerAction::Down, 110, 100);  // the next tap is the player's again
    at(PointerAction::Up, 110, 100);
    EXPECT_EQ(heard, kWholeTap);
}

TEST_F(DoubleTapGuardTest, OnlyAScreenChangeRightAfterATapGuardsItsSpot) {
    struct Case {
        const char* name;
        bool pressedAgain;  // the pointer is down when the screen changes
        double changeAfterMs;
    } cases[] = {
        {"changed while the pointer is down", true, 0},
        {"changed after the window", false, DoubleTapGuard::kWindowMs + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(PointerAction::Down, 100, 100);
        at(PointerAction::Up, 100, 100);
        later(c.changeAfterMs);
        if (c.pressedAgain) at(PointerAction::Down, 300, 300);
        guard.screenChanged();
        if (c.pressedAgain) at(PointerAction::Up, 300, 300);
        heard.clear();
        at(PointerAction::Down, 100, 100);
        at(PointerAction::Up, 100, 100);
        EXPECT_EQ(heard, kWholeTap);
        later(1000);
    }
}

}  // namespace
}  // namespace fp::test
