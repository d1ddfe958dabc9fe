// A twinkling drawing: its swing follows the clock within the artwork's bounds, never grows
// past its drawn size, and stands still while it is hidden or off the stage.
#include "stage/TwinkleClip.hpp"

#include <gtest/gtest.h>

#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/support/RuntimeFixture.hpp"

namespace fp {
namespace {

class TwinkleClipTest : public runtime::testing::RuntimeFixture {
protected:
    std::shared_ptr<TwinkleClip> twinkle(runtime::Value::Record params) {
        auto timeline = std::make_shared<runtime::Timeline>();
        timeline->className = "TwinkleClip";
        timeline->params = std::move(params);
        return runtime::MovieClip::create<TwinkleClip>(timeline);
    }
    void at(double ms) {
        runtime::Clock::instance().advance(ms - runtime::Clock::instance().nowMs());
        runtime::Ticker::instance().tick();
    }
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
};

TEST_F(TwinkleClipTest, SwingsBetweenItsLowAndFullSizeOnceAPeriod) {
    auto star = twinkle({{"periodMs", 1000.0}, {"low", 0.6}, {"dim", 0.5}});
    stage->addChild(star);
    at(0);
    EXPECT_DOUBLE_EQ(star->scaleX(), 0.6) << "a cycle starts small";
    EXPECT_DOUBLE_EQ(star->alpha(), 0.5);
    at(500);
    EXPECT_DOUBLE_EQ(star->scaleX(), 1) << "full size half a period on";
    EXPECT_DOUBLE_EQ(star->scaleY(), 1);
    EXPECT_DOUBLE_EQ(star->alpha(), 1);
    at(1000);
    EXPECT_NEAR(star->scaleX(), 0.6, 1e-9);

    auto late = twinkle({{"periodMs", 1000.0}, {"low", 0.6}, {"phase", 0.5}});
    stage->addChild(late);
    at(2000);
    EXPECT_DOUBLE_EQ(late->scaleX(), 1) << "half a cycle ahead";
    EXPECT_DOUBLE_EQ(late->alpha(), 1) << "no dimming unless asked";
}

TEST_F(TwinkleClipTest, ParamsOutOfBoundsAreHeldWithinThem) {
    auto wild = twinkle({{"periodMs", 1.0}, {"low", 7.0}, {"dim", -3.0}});
    stage->addChild(wild);
    for (double ms : {0.0, 50.0, 100.0, 150.0}) {
        at(ms);
        EXPECT_LE(wild->scaleX(), 1) << "never past its drawn size";
        EXPECT_GE(wild->alpha(), 0);
    }
}

TEST_F(TwinkleClipTest, StandsStillWhileHiddenOrOffTheStage) {
    auto holder = std::make_shared<runtime::Sprite>();
    auto star = twinkle({{"periodMs", 1000.0}, {"low", 0.5}});
    holder->addChild(star);
    at(250);
    EXPECT_DOUBLE_EQ(star->scaleX(), 1) << "off the stage: untouched";
    stage->addChild(holder);
    holder->setVisible(false);
    at(500);
    EXPECT_DOUBLE_EQ(star->scaleX(), 1) << "its container hidden: untouched";
    holder->setVisible(true);
    at(1000);
    EXPECT_DOUBLE_EQ(star->scaleX(), 0.5);
}

}  // namespace
}  // namespace fp
