#include "gamekit/property/utils/ButtonProperty.hpp"

#include <gtest/gtest.h>

#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "gamekit/support/RecordingSounds.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {
namespace {

class ButtonPropertyTest : public test::KitFixture {
protected:
    void TearDown() override {
        runtime::TweenManager::instance().clear();
        KitFixture::TearDown();
    }
    void expectSize(double w, double h, const char* when) {
        EXPECT_NEAR(button->width(), w, 1e-9) << when;
        EXPECT_NEAR(button->height(), h, 1e-9) << when;
    }
    std::shared_ptr<runtime::Sprite> button = box(100, 100, 200, 100);
};

TEST_F(ButtonPropertyTest, PressShrinksPlaysAndReleaseGrowsBack) {
    auto& sounds = test::RecordingSounds::fresh();
    attach(button, std::make_shared<ButtonProperty>());
    press(150, 150);
    EXPECT_EQ(sounds.plays, (std::vector<std::string>{"DefaultClickSound_C"}));
    wait(100);
    EXPECT_LT(button->width(), 200);
    EXPECT_GT(button->width(), 160);
    wait(150);
    expectSize(160, 80, "0.2 s after the press");
    release(150, 150);
    wait(350);
    expectSize(200, 100, "0.3 s after the release");
}

TEST_F(ButtonPropertyTest, AReleaseWithinTheShrinkTakesOverAndEndsAtTheRestSize) {
    attach(button, std::make_shared<ButtonProperty>(nullptr));
    press(150, 150);
    wait(100);
    release(150, 150);
    wait(150);
    EXPECT_FALSE(button->width() < 160.0001 && button->width() > 159.9999)
        << "the shrink no longer drives the size";
    wait(200);
    expectSize(200, 100, "after the grow");
}

TEST_F(ButtonPropertyTest, TheRestSizeIsTakenAtTheFirstPress) {
    attach(button, std::make_shared<ButtonProperty>(nullptr));
    button->setWidth(300);  // layout after attachment
    button->setHeight(150);
    press(150, 150);
    wait(250);
    expectSize(240, 120, "shrunk from the laid-out size");
    release(900, 700);  // far from the button
    wait(350);
    expectSize(300, 150, "restored by a release outside");
}

TEST_F(ButtonPropertyTest, ASecondPressAimsAtTheRecordedSizeNotTheCurrentOne) {
    attach(button, std::make_shared<ButtonProperty>(nullptr));
    press(150, 150);
    wait(250);
    release(150, 150);
    wait(100);  // growing back
    press(150, 150);
    wait(250);
    expectSize(160, 80, "0.8 of the rest size");
}

TEST_F(ButtonPropertyTest, DisposedItNoLongerReactsButKeepsItsUi) {
    auto& sounds = test::RecordingSounds::fresh();
    auto behaviour = attach(button, std::make_shared<ButtonProperty>());
    press(150, 150);
    PropertyManager::removeProperty(button);
    release(150, 150);
    wait(400);
    expectSize(160, 80, "the awaited release was dropped");
    press(150, 150);
    EXPECT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(behaviour->ui(), button);
}

TEST_F(ButtonPropertyTest, ATitleButtonCarriesPressPulseAndSnapshotBehavioursAtOnce) {
    attach(button, std::make_shared<ButtonProperty>(nullptr));
    auto pulse = attach(button, std::make_shared<BreatheProperty>());
    attach(button, std::make_shared<ExcludeSnapshotProperty>());
    wait(300);
    const double pulsingScale = button->scaleX();
    EXPECT_GT(pulsingScale, 1);
    press(150, 150);
    wait(100);
    EXPECT_TRUE(runtime::TweenManager::instance().isTweening(button.get()));
    // Disposing the pulse stops every tween of the object, the press tween too.
    PropertyManager::removeProperty(std::static_pointer_cast<PropertyBase>(pulse));
    EXPECT_FALSE(runtime::TweenManager::instance().isTweening(button.get()));
    const double w = button->width();
    wait(300);
    EXPECT_EQ(button->width(), w);
}

}  // namespace
}  // namespace fp
