// Main's screen switch: one screen on the stage at a time, always a new one, safe from the
// handlers of the screen it replaces.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::test {
namespace {

// A screen that says which class it is and how many of it were built.
class NamedScreen : public runtime::Sprite {
public:
    explicit NamedScreen(std::string name) : name_(std::move(name)) {
        graphics().beginFill(0x123456);
        graphics().drawRect(0, 0, 1024, 768);
        graphics().endFill();
    }
    std::string_view className() const override { return name_; }
    // Replaces itself on click, then keeps using its own members.
    void onClick() {
        Main::getInstance().loadScreen(nextOnClick);
        ++clicksHandled;
        afterSwitch = name_ + " still here";
    }
    std::string nextOnClick = std::string(Config::SPLASH_SCREEN);
    int clicksHandled = 0;
    std::string afterSwitch;

private:
    std::string name_;
};

class ListTracker final : public platform::ScreenTracker {
public:
    void screenShown(const std::string& name) override { shown.push_back(name); }
    std::vector<std::string> shown;
};

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ScreenTracker::install(tracker);
        Main::ScreenTable table;
        for (auto name : {Config::SPLASH_SCREEN, Config::HELP_SCREEN, Config::GAME_PLAY}) {
            table[std::string(name)] = [this, name] {
                auto screen = std::make_shared<NamedScreen>(std::string(name));
                built.push_back(screen);
                if (onBuild) onBuild(*screen);
                return screen;
            };
        }
        Main::resetForTests(stage, table);
    }
    void TearDown() override {
        Main::resetForTests();
        platform::ScreenTracker::install(nullptr);
    }

    std::shared_ptr<NamedScreen> current() {
        return std::dynamic_pointer_cast<NamedScreen>(Main::getInstance().currentScreen());
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::shared_ptr<ListTracker> tracker = std::make_shared<ListTracker>();
    std::vector<std::weak_ptr<NamedScreen>> built;
    std::function<void(NamedScreen&)> onBuild;
};

TEST_F(MainTest, GetInstanceIsAlwaysTheSameEntry) {
    EXPECT_EQ(&Main::getInstance(), &Main::getInstance());
}

TEST_F(MainTest, LoadScreenPutsANewScreenOnTheStageAndThePreviousOneLeaves) {
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
    auto title = current();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->parent(), stage.get());

    Main::getInstance().loadScreen(Config::GAME_PLAY);
    EXPECT_EQ(title->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);
    EXPECT_EQ(current()->className(), "GamePlay");
    EXPECT_EQ(tracker->shown, (std::vector<std::string>{"SplashScreen", "GamePlay"}));
}

TEST_F(MainTest, TheSameNameAgainBuildsAFreshInstance) {
    Main::getInstance().loadScreen(Config::HELP_SCREEN);
    auto first = current();
    Main::getInstance().loadScreen(Config::HELP_SCREEN);
    EXPECT_NE(current(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(MainTest, UnknownNamesAndCallsBeforeStartChangeNothing) {
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
    auto title = current();
    for (auto name : {std::string_view("Nowhere"), std::string_view(""), Config::GAME_WIN}) {
        Main::getInstance().loadScreen(name);
        EXPECT_EQ(current(), title) << name;
    }
    EXPECT_EQ(stage->numChildren(), 1);

    Main::resetForTests();  // no stage: not started
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
    EXPECT_FALSE(Main::getInstance().currentScreen());
}

TEST_F(MainTest, AClickHandlerOfTheOldScreenMayReplaceItAndCarryOn) {
    Main::getInstance().loadScreen(Config::HELP_SCREEN);
    std::weak_ptr<NamedScreen> help = current();
    current()->nextOnClick = std::string(Config::GAME_PLAY);
    current()->addEventListener(runtime::MouseEvent::CLICK, current().get(), &NamedScreen::onClick);

    stage->pointerAtStage(runtime::PointerAction::Down, 500, 400);
    stage->pointerAtStage(runtime::PointerAction::Up, 500, 400);

    EXPECT_EQ(current()->className(), "GamePlay");
    // Only the dispatch held the old screen; it is gone now that the handler has returned.
    EXPECT_TRUE(help.expired());
}

TEST_F(MainTest, ALoadScreenMadeWhileBuildingAScreenWins) {
    onBuild = [](NamedScreen& screen) {
        if (screen.className() == "HelpScreen") Main::getInstance().loadScreen(Config::GAME_PLAY);
    };
    Main::getInstance().loadScreen(Config::HELP_SCREEN);
    EXPECT_EQ(current()->className(), "GamePlay");
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(MainTest, BehavioursOfAScreenThatLeftAreReleased) {
    Main::getInstance().loadScreen(Config::SPLASH_SCREEN);
    auto button = std::make_shared<runtime::Sprite>();
    auto inner = std::make_shared<runtime::Sprite>();
    current()->addChild(button)->addChild(inner);
    auto onStage = std::make_shared<runtime::Sprite>();
    stage->addChild(onStage);
    for (const auto& ui : {button, inner, onStage})
        PropertyManager::addProperty(ui, std::make_shared<ExcludeSnapshotProperty>());
    std::weak_ptr<runtime::Sprite> gone = button;

    Main::getInstance().loadScreen(Config::GAME_PLAY);
    EXPECT_TRUE(PropertyManager::getProperties(button).empty());
    EXPECT_TRUE(PropertyManager::getProperties(inner).empty());
    EXPECT_EQ(PropertyManager::getProperties(onStage).size(), 1u);
    button.reset();
    inner.reset();
    EXPECT_TRUE(gone.expired());
    PropertyManager::removeProperty(onStage);

    // The platform clearing the stage at the end releases them too.
    auto last = std::make_shared<runtime::Sprite>();
    current()->addChild(last);
    PropertyManager::addProperty(last, std::make_shared<ExcludeSnapshotProperty>());
    stage->removeChildren();
    EXPECT_TRUE(PropertyManager::getProperties(last).empty());
}

// A behaviour that lets go of its ui by itself, as an ad badge does once tapped.
class LettingGo : public PropertyBase {
public:
    void letGo() { _ui.reset(); }
};

TEST_F(MainTest, WhatAScreenLeftBehindGoesWithIt) {
    auto keptBefore = std::make_shared<runtime::Sprite>();  // off the stage, from before
    PropertyManager::addProperty(keptBefore, std::make_shared<ExcludeSnapshotProperty>());
    const std::size_t registered = PropertyManager::size();
    for (int visit = 0; visit < 100; ++visit) {
        Main::getInstance().loadScreen(visit % 2 ? Config::GAME_PLAY : Config::SPLASH_SCREEN);
        // A button the screen's timeline shows on one frame only, gone before the screen.
        auto oneFrame = std::make_shared<runtime::Sprite>();
        current()->addChild(oneFrame);
        PropertyManager::addProperty(oneFrame, std::make_shared<ExcludeSnapshotProperty>());
        oneFrame->removeFromParent();
        auto badge = std::make_shared<LettingGo>();
        auto ui = std::make_shared<runtime::Sprite>();
        current()->addChild(ui);
        PropertyManager::addProperty(ui, badge);
        badge->letGo();
    }
    Main::getInstance().loadScreen(Config::HELP_SCREEN);
    EXPECT_EQ(PropertyManager::size(), registered) << "visits leave nothing behind";
    EXPECT_EQ(PropertyManager::getProperties(keptBefore).size(), 1u)
        << "what was there before the screens stays";
    PropertyManager::removeProperty(keptBefore);
}

}  // namespace
}  // namespace fp::test
