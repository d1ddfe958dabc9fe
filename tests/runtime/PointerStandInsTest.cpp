#include "runtime/PointerStandIns.hpp"

#include <gtest/gtest.h>

#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

class PointerStandInsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        standIns.clear();
    }
    void TearDown() override {
        standIns.clear();
        RuntimeFixture::TearDown();
    }
    PointerStandIns& standIns = PointerStandIns::instance();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

}  // namespace

// A stand-in hides the arrow only while it, and every container above it, shows on a stage.
TEST_F(PointerStandInsTest, OnlyAShownStandInOnTheStageHidesTheArrow) {
    auto level = std::make_shared<Sprite>();
    auto pencil = std::make_shared<Sprite>();
    level->addChild(pencil);
    standIns.add(*pencil);
    standIns.add(*pencil);
    EXPECT_FALSE(standIns.anyShown()) << "off the stage";
    stage->addChild(level);
    EXPECT_TRUE(standIns.anyShown());
    pencil->setVisible(false);
    EXPECT_FALSE(standIns.anyShown()) << "put down";
    pencil->setVisible(true);
    level->setVisible(false);
    EXPECT_FALSE(standIns.anyShown()) << "its level hidden";
    level->setVisible(true);
    level->removeFromParent();
    EXPECT_FALSE(standIns.anyShown()) << "its level gone from the stage";
    stage->addChild(level);
    EXPECT_TRUE(standIns.anyShown());
    pencil->removeFromParent();
    pencil.reset();
    EXPECT_FALSE(standIns.anyShown()) << "a stand-in that is gone is forgotten";
}
