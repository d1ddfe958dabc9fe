#include "gamekit/property/utils/ClickSoundProperty.hpp"

#include <gtest/gtest.h>

#include "gamekit/support/KitFixture.hpp"
#include "gamekit/support/RecordingSounds.hpp"

namespace fp {
namespace {

class ClickSoundPropertyTest : public test::KitFixture {};

TEST_F(ClickSoundPropertyTest, EveryPressPlaysTheSoundUntilDisposed) {
    auto& sounds = test::RecordingSounds::fresh();
    auto button = box(10, 10);
    auto behaviour = attach(button, std::make_shared<ClickSoundProperty>());
    press(50, 50);
    release(50, 50);
    press(50, 50);
    press(500, 500);  // not on the button
    EXPECT_EQ(sounds.plays,
              (std::vector<std::string>{"DefaultClickSound_C", "DefaultClickSound_C"}));
    PropertyManager::removeProperty(button);
    press(50, 50);
    EXPECT_EQ(sounds.plays.size(), 2u);
    EXPECT_EQ(behaviour->ui(), button) << "keeps its ui";
}

TEST_F(ClickSoundPropertyTest, AGivenSoundOrNone) {
    auto& sounds = test::RecordingSounds::fresh();
    auto button = box();
    attach(button, std::make_shared<ClickSoundProperty>(SoundAssets::getClickSound(2)));
    attach(button, std::make_shared<ClickSoundProperty>(nullptr));
    press(50, 50);
    EXPECT_EQ(sounds.plays, (std::vector<std::string>{"ClickSound2_C"}));
}

}  // namespace
}  // namespace fp
