// The painting stage built from the game's own artwork on a stage of its own: what the
// tracing draws, the display order, and a pending step wait when the level goes.
#include <gtest/gtest.h>

#include "app/Config.hpp"
#include "app/support/ShellFixture.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Shape.hpp"
#include "stage/PaintingStage.hpp"

namespace fp {
namespace {

using Kind = runtime::GraphicsCommand::Kind;

class PaintingStageTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        show(Config::PLAYER_MASK_1);
        painting = std::dynamic_pointer_cast<PaintingStage>(member("mcCheese"));
        ASSERT_TRUE(painting);
    }
    void move(runtime::Point p) {
        stage->pointerAtStage(runtime::PointerAction::Move, p.x, p.y);
        runtime::Ticker::instance().step();
    }
    std::shared_ptr<runtime::Shape> layer(const char* name) {
        return painting->getChildByNameAs<runtime::Shape>(name);
    }
    runtime::Point at(const std::string& name) {
        auto p = painting->getChildByName(name);
        return {p->x(), p->y()};
    }

    std::shared_ptr<PaintingStage> painting;
};

TEST_F(PaintingStageTest, LinesAreFiveUnitsBlackFromPointToPointAndTheBandEndsAtTheTip) {
    EXPECT_EQ(painting->mFlag, 15);
    press(centreOf("mcCheese/p1"));
    move(centreOf("mcCheese/p2"));
    const auto& fixed = layer("sp")->graphics().commands();
    ASSERT_EQ(fixed.size(), 3u);
    EXPECT_EQ(fixed[0].kind, Kind::LineStyle);
    EXPECT_EQ(fixed[0].v[0], 5);
    EXPECT_EQ(fixed[0].color, 0x000000u);
    EXPECT_EQ(fixed[1].kind, Kind::MoveTo);
    EXPECT_EQ(fixed[1].v[0], at("p1").x);
    EXPECT_EQ(fixed[1].v[1], at("p1").y);
    EXPECT_EQ(fixed[2].kind, Kind::LineTo);
    EXPECT_EQ(fixed[2].v[0], at("p2").x);
    EXPECT_EQ(fixed[2].v[1], at("p2").y);
    EXPECT_EQ(painting->lineFlag, 2);

    const runtime::Point to{700, 600};
    stage->pointerAtStage(runtime::PointerAction::Move, to.x, to.y);
    const auto& band = layer("sp1")->graphics().commands();
    ASSERT_EQ(band.size(), 3u);
    EXPECT_EQ(band[0].v[0], 5);
    EXPECT_EQ(band[1].v[0], at("p2").x) << "the band starts at the last point reached";
    auto tip =
        painting->getChildByNameAs<runtime::MovieClip>("ball_mc")->getChildByName("hitArea_mc");
    runtime::Point tipAt = tip->localToGlobal({0, 0});
    EXPECT_NEAR(tipAt.x, to.x, 1e-9) << "the pencil is placed before the band is drawn";
    EXPECT_NEAR(band[2].v[0], painting->globalToLocal(tipAt).x, 1e-9);
    EXPECT_NEAR(band[2].v[1], painting->globalToLocal(tipAt).y, 1e-9);
}

TEST_F(PaintingStageTest, PointsLieAboveTheLinesAndThePencilAboveAll) {
    const int sp = painting->getChildIndex(layer("sp").get());
    const int sp1 = painting->getChildIndex(layer("sp1").get());
    EXPECT_LT(sp, sp1);
    int last = sp1;
    for (int i = 1; i <= 15; ++i) {
        const int index =
            painting->getChildIndex(painting->getChildByName("p" + std::to_string(i)).get());
        EXPECT_GT(index, last) << "p" << i;
        last = index;
    }
    EXPECT_EQ(painting->getChildIndex(painting->getChildByName("ball_mc").get()),
              painting->numChildren() - 1);
}

TEST_F(PaintingStageTest, AReleaseOnTheTargetCountsBeforeTheTraceStartsOver) {
    press(centreOf("mcCheese/p1"));
    for (int i = 2; i <= painting->mFlag; ++i) move(centreOf("mcCheese/p" + std::to_string(i)));
    ASSERT_EQ(painting->lineFlag, painting->mFlag);
    // Back onto p1 and the finger lifts there before any tick has looked.
    const runtime::Point p1 = centreOf("mcCheese/p1");
    stage->pointerAtStage(runtime::PointerAction::Move, p1.x, p1.y);
    release(p1);
    EXPECT_EQ(painting->currentFrame(), 3) << "the outline closed on the release";

    show(Config::PLAYER_MASK_1);
    painting = std::dynamic_pointer_cast<PaintingStage>(member("mcCheese"));
    press(centreOf("mcCheese/p1"));
    move(centreOf("mcCheese/p2"));
    // Lifted on the next target: it is reached, and then the trace starts over.
    const runtime::Point p3 = centreOf("mcCheese/p3");
    release(p3);
    EXPECT_EQ(painting->currentFrame(), 1);
    EXPECT_EQ(painting->lineFlag, 1);
    EXPECT_TRUE(layer("sp")->graphics().commands().empty());
    auto p1Clip = painting->getChildByNameAs<runtime::MovieClip>("p1");
    auto p3Clip = painting->getChildByNameAs<runtime::MovieClip>("p3");
    EXPECT_EQ(p1Clip->currentFrame(), 1);
    EXPECT_EQ(p3Clip->currentFrame(), 3);
}

TEST_F(PaintingStageTest, AWaitPendingWhenTheLevelGoesNeverMovesIt) {
    painting->gotoAndStop(3);
    tap("mcCheese/pan_brust1");
    const runtime::Point area = centreOf("mcCheese/hit1");
    for (int i = 0; i < 200 && painting->getChildByName("mcBrush_Move1")->visible(); ++i) {
        move({area.x + (i % 2) * 8, area.y});
    }
    ASSERT_FALSE(painting->getChildByName("mcBrush_Move1")->visible()) << "the step is done";

    show(Config::SPLASH_SCREEN);  // something still holds the old painting stage
    wait(1500);
    EXPECT_EQ(painting->currentFrame(), 3);
}

}  // namespace
}  // namespace fp
