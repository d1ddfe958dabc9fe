#include "runtime/SimpleButton.hpp"

#include <gtest/gtest.h>

#include "runtime/MouseEvent.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Stage.hpp"

using namespace fp::runtime;

namespace {

std::shared_ptr<Shape> look(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x3366FF);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

}  // namespace

TEST(SimpleButton, ShowsUpOverAndDownLooksAndClicks) {
    auto stage = std::make_shared<Stage>();
    auto up = look(100, 100), over = look(100, 100), down = look(100, 100);
    auto btn = stage->addChild(std::make_shared<SimpleButton>(up, over, down));
    int clicks = 0;
    btn->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        EXPECT_EQ(e.target(), btn.get()) << "the button is the target, never its looks";
        ++clicks;
    });
    EXPECT_EQ(btn->getChildAt(0), up);
    stage->pointerAtStage(PointerAction::Move, 50, 50);
    EXPECT_EQ(btn->look(), SimpleButton::Look::Over);
    EXPECT_EQ(btn->getChildAt(0), over);
    stage->pointerAtStage(PointerAction::Down, 50, 50);
    EXPECT_EQ(btn->getChildAt(0), down);
    stage->pointerAtStage(PointerAction::Up, 50, 50);
    EXPECT_EQ(btn->look(), SimpleButton::Look::Over);
    EXPECT_EQ(clicks, 1);
    stage->pointerAtStage(PointerAction::Down, 50, 50);
    stage->pointerAtStage(PointerAction::Move, 500, 500);
    EXPECT_EQ(btn->look(), SimpleButton::Look::Up);
    stage->pointerAtStage(PointerAction::Up, 500, 500);
    stage->pointerAtStage(PointerAction::Move, 50, 50);
    EXPECT_EQ(btn->look(), SimpleButton::Look::Over) << "a release elsewhere ended the press";
    EXPECT_TRUE(btn->buttonMode());
}

TEST(SimpleButton, HitLookDecidesWhereItCanBeHit) {
    auto stage = std::make_shared<Stage>();
    auto btn = stage->addChild(std::make_shared<SimpleButton>(look(100, 100)));
    btn->setHitLook(look(20, 20));
    EXPECT_EQ(stage->hitTarget({10, 10}), btn);
    EXPECT_EQ(stage->hitTarget({50, 50}).get(), stage.get());
}
