#include "gamekit/property/effect/BreatheProperty.hpp"

#include <gtest/gtest.h>

#include "gamekit/support/KitFixture.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {
namespace {

class BreathePropertyTest : public test::KitFixture {
protected:
    void TearDown() override {
        runtime::TweenManager::instance().clear();
        KitFixture::TearDown();
    }
    std::shared_ptr<runtime::Sprite> button = box();
};

TEST_F(BreathePropertyTest, PulsesUpOverOnePointTwoAndDownOverOnePointFiveSeconds) {
    button->setScale(2);
    attach(button, std::make_shared<BreatheProperty>());
    wait(600);
    EXPECT_GT(button->scaleX(), 2);
    EXPECT_LT(button->scaleX(), 2.2);
    wait(620);  // 1.22 s: the grow has ended, the shrink begun
    EXPECT_NEAR(button->scaleX(), 2.2, 0.01);
    EXPECT_NEAR(button->scaleY(), 2.2, 0.01);
    wait(1500);  // 2.72 s: one whole cycle
    EXPECT_NEAR(button->scaleX(), 2, 0.01);
    wait(1200);
    EXPECT_NEAR(button->scaleX(), 2.2, 0.01) << "the cycle goes on";
}

TEST_F(BreathePropertyTest, EachAxisPulsesFromItsOwnScaleAtThePhaseStart) {
    button->setScaleX(0.5);
    button->setScaleY(2);
    attach(button, std::make_shared<BreatheProperty>());
    wait(1220);
    EXPECT_NEAR(button->scaleX(), 0.55, 0.005);
    EXPECT_NEAR(button->scaleY(), 2.2, 0.01);
    wait(1500);
    EXPECT_NEAR(button->scaleX(), 0.5, 0.005);
    EXPECT_NEAR(button->scaleY(), 2, 0.01);
}

TEST_F(BreathePropertyTest, DisposeStopsThePulseClearsTheUiAndTheSweepDropsIt) {
    auto pulse = attach(button, std::make_shared<BreatheProperty>());
    wait(300);
    PropertyManager::removeProperty(button);
    EXPECT_FALSE(runtime::TweenManager::instance().isTweening(button.get()));
    EXPECT_EQ(pulse->ui(), nullptr);

    auto swept = std::make_shared<BreatheProperty>();
    std::weak_ptr<BreatheProperty> gone = swept;
    PropertyManager::addProperty(button, swept, "swept");
    swept.reset();
    PropertyManager::removeProperty(button);  // no entry serves it now, it is cleared
    EXPECT_EQ(PropertyManager::getProperty("swept"), nullptr);
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace fp
