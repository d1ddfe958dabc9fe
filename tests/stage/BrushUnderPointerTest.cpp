// The brush of a brush step follows the pointer at a fixed place and turn: held up and to
// the left of the finger, slanted, wherever the finger goes and however the level is placed.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Config.hpp"
#include "app/support/ShellFixture.hpp"
#include "stage/PaintingStage.hpp"

namespace fp {
namespace {

class BrushUnderPointerTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        show(Config::PLAYER_MASK_1);
        painting = std::dynamic_pointer_cast<PaintingStage>(member("mcCheese"));
        ASSERT_TRUE(painting);
        painting->gotoAndStop(3);
        tap("mcCheese/pan_brust1");
        brush = painting->getChildByName("mcBrush_Move1");
        ASSERT_TRUE(brush && brush->visible()) << "the brush is picked up";
    }
    void moveTo(runtime::Point p) {
        stage->pointerAtStage(runtime::PointerAction::Move, p.x, p.y);
        runtime::Ticker::instance().step();
    }
    // The centre of the brush's tip, in stage units.
    runtime::Point tip() {
        auto* c = brush->asContainer();
        const auto b = c->getChildByName("brsh_un1")->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    std::shared_ptr<PaintingStage> painting;
    std::shared_ptr<runtime::DisplayObject> brush;
};

TEST_F(BrushUnderPointerTest, TheBrushSitsAtItsPlaceAndTurnFromThePointerWhereverItGoes) {
    struct Placement {
        double x, y, scale;  // of the level on the stage
    } placements[] = {{0, 0, 1}, {40, -25, 1.25}};
    for (const auto& at : placements) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y) + " x" +
                     std::to_string(at.scale));
        screen()->setPosition(at.x, at.y);
        screen()->setScaleX(at.scale);
        screen()->setScaleY(at.scale);
        const runtime::Rect area = member("mcCheese/hit1")->getBounds(stage.get());
        const runtime::Point spots[] = {{area.x + area.width / 2, area.y + area.height / 2},
                                        {area.x + 10, area.y + 10},
                                        {area.right() - 5, area.bottom() - 5}};
        runtime::Point offset{NAN, NAN};  // from the pointer to the tip, on the stage
        for (const auto& p : spots) {
            moveTo(p);
            const runtime::Point local = painting->globalToLocal(p);
            EXPECT_NEAR(brush->x(), local.x - 50, 1e-6) << "up and to the left of the finger";
            EXPECT_NEAR(brush->y(), local.y - 100, 1e-6);
            EXPECT_DOUBLE_EQ(brush->rotation(), 100) << "held at its slant";
            const runtime::Point t = tip();
            if (std::isnan(offset.x)) offset = {t.x - p.x, t.y - p.y};
            EXPECT_NEAR(t.x - p.x, offset.x, 1e-6) << "the tip keeps its place from the finger";
            EXPECT_NEAR(t.y - p.y, offset.y, 1e-6);
        }
    }
}

}  // namespace
}  // namespace fp
