// The butterfly's brush step 2, where hit1 covers both wings and hit2, hit3 are the left and
// right wing on their own: the step ends once all three are painted, in any order a child
// rubs the left wing, the middle and the right wing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/Config.hpp"
#include "app/support/ShellFixture.hpp"
#include "stage/PaintingStage.hpp"

namespace fp {
namespace {

enum Region { Left, Middle, Right };

class ThreeAreaStepTest : public test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        show(Config::PLAYER_MASK_2);
        painting = std::dynamic_pointer_cast<PaintingStage>(member("mcCheese"));
        ASSERT_TRUE(painting);
        ASSERT_EQ(painting->mFlag, 14);
        painting->gotoAndStop(4);
        tap("mcCheese/pan_brust2");
    }

    std::shared_ptr<runtime::MovieClip> clip(const char* name) {
        return painting->getChildByNameAs<runtime::MovieClip>(name);
    }
    runtime::Rect box(const char* name) { return clip(name)->getBounds(stage.get()); }
    runtime::Point spot(Region r) {
        const runtime::Rect left = box("hit2"), right = box("hit3"), all = box("hit1");
        const double y = all.y + all.height / 2;
        switch (r) {
            case Left:
                return {left.x + left.width / 2, y};
            case Right:
                return {right.x + right.width / 2, y};
            case Middle:
                break;
        }
        return {(left.right() + right.x) / 2, y};
    }
    bool allDone() {
        return clip("hit1")->currentFrame() == 150 && clip("hit2")->currentFrame() == 100 &&
               clip("hit3")->currentFrame() == 100;
    }
    bool stepOpen() { return painting->getChildByName("mcBrush_Move2")->visible(); }

    std::shared_ptr<PaintingStage> painting;
};

TEST_F(ThreeAreaStepTest, TheStepEndsOnceAllThreeAreasArePaintedInEveryOrder) {
    std::array<Region, 3> order{Left, Middle, Right};
    do {
        const std::string name =
            std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
        SCOPED_TRACE("order " + name);
        TearDown();
        SetUp();
        for (Region r : order) {
            const runtime::Point at = spot(r);
            for (int i = 0; i < 160 && stepOpen(); ++i) {
                stage->pointerAtStage(runtime::PointerAction::Move, at.x + (i % 2 ? 4 : -4), at.y);
                runtime::Ticker::instance().step();
                ASSERT_EQ(stepOpen(), !allDone())
                    << "the step ends exactly when the last area is done; hit1 "
                    << clip("hit1")->currentFrame() << " hit2 " << clip("hit2")->currentFrame()
                    << " hit3 " << clip("hit3")->currentFrame() << " bar "
                    << clip("bar")->currentFrame();
            }
        }
        ASSERT_FALSE(stepOpen()) << "no dead end";
        EXPECT_EQ(clip("bar")->currentFrame(), 145);
        EXPECT_FALSE(clip("bar")->isPlaying());
        for (const char* sparkle : {"mcsp1", "mcsp2", "mcsp3"}) {
            EXPECT_TRUE(painting->getChildByName(sparkle)->visible()) << sparkle;
        }
        wait(1100);
        EXPECT_EQ(painting->currentFrame(), 5);
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace fp
