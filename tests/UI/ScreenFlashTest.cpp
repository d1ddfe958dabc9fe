// The white flash that answers a saved picture.
#include "UI/ScreenFlash.hpp"

#include <gtest/gtest.h>

#include "runtime/Clock.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::test {
namespace {

class ScreenFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::TweenManager::instance().clear();
        runtime::Clock::instance().useVirtual(0);
    }
    void TearDown() override {
        ScreenFlash::clear();
        runtime::TweenManager::instance().clear();
    }
    void at(double ms) {
        runtime::Clock::instance().advance(ms - runtime::Clock::instance().nowMs());
        runtime::Ticker::instance().tick();
    }
    int flashesOnStage() const {
        int n = 0;
        for (const auto& c : stage->children()) n += c->name() == "flash_mc";
        return n;
    }
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
};

TEST_F(ScreenFlashTest, CoversTheStageOnTopLetsPressesThroughAndFadesOffIt) {
    stage->addChild(std::make_shared<runtime::Sprite>());
    auto flash = ScreenFlash::play(*stage);
    ASSERT_EQ(stage->children().back(), flash) << "on top of everything";
    EXPECT_DOUBLE_EQ(flash->alpha(), ScreenFlash::kStartAlpha);
    EXPECT_NEAR(flash->width(), stage->designWidth(), 1e-9);
    EXPECT_NEAR(flash->height(), stage->designHeight(), 1e-9);
    EXPECT_FALSE(flash->mouseEnabled());
    EXPECT_FALSE(flash->mouseChildren());
    at(ScreenFlash::kFadeSeconds * 500);
    EXPECT_LT(flash->alpha(), ScreenFlash::kStartAlpha);
    EXPECT_EQ(flashesOnStage(), 1);
    at(ScreenFlash::kFadeSeconds * 1000 + 40);
    EXPECT_EQ(flashesOnStage(), 0) << "gone once faded";
}

TEST_F(ScreenFlashTest, ANewFlashReplacesOneStillFadingAndClearTakesItAtOnce) {
    ScreenFlash::play(*stage);
    at(100);
    ScreenFlash::play(*stage);
    EXPECT_EQ(flashesOnStage(), 1);
    ScreenFlash::clear();
    EXPECT_EQ(flashesOnStage(), 0) << "nothing of it in the next snapshot";
}

}  // namespace
}  // namespace fp::test
