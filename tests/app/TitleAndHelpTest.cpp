// The title and help screens with the game's artwork: where their buttons lead, what a click
// elsewhere does, and how the play button behaves.
#include <gtest/gtest.h>

#include "app/Config.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "support/ShellFixture.hpp"

namespace fp::test {
namespace {

class TitleAndHelpTest : public ShellFixture {
protected:
    template <class B>
    bool carries(const std::string& path) {
        auto ui = std::dynamic_pointer_cast<runtime::InteractiveObject>(member(path));
        for (const auto& b : PropertyManager::getProperties(ui))
            if (std::dynamic_pointer_cast<B>(b)) return true;
        return false;
    }
};

TEST_F(TitleAndHelpTest, ButtonsLeadOnAsTheFlowSays) {
    struct Step {
        std::string_view from;
        const char* button;
        const char* to;
    };
    const Step steps[] = {
        {Config::SPLASH_SCREEN, "playBtn", "GamePlay"},
        {Config::SPLASH_SCREEN, "help_btn", "HelpScreen"},
        {Config::HELP_SCREEN, "help_btn", "GamePlay"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.from) + " " + s.button);
        show(s.from);
        tap(s.button);
        EXPECT_EQ(screenName(), s.to);
    }
}

TEST_F(TitleAndHelpTest, ClicksBesideTheButtonsChangeNothing) {
    const runtime::Point empty[] = {{40, 740}, {250, 680}, {1000, 300}, {300, 600}, {760, 560}};
    for (auto name : {Config::SPLASH_SCREEN, Config::HELP_SCREEN}) {
        show(name);
        auto shown = Main::getInstance().currentScreen();
        for (auto p : empty) {
            click(p);
            EXPECT_EQ(Main::getInstance().currentScreen(), shown)
                << name << " " << p.x << "," << p.y;
        }
    }
}

TEST_F(TitleAndHelpTest, OnlyThePlayButtonPressesWithASoundAndPulses) {
    show(Config::SPLASH_SCREEN);
    EXPECT_TRUE(carries<ButtonProperty>("playBtn"));
    EXPECT_TRUE(carries<BreatheProperty>("playBtn"));
    EXPECT_TRUE(carries<ExcludeSnapshotProperty>("playBtn"));
    EXPECT_FALSE(carries<ButtonProperty>("help_btn"));
    EXPECT_FALSE(carries<BreatheProperty>("help_btn"));

    auto play = member("playBtn");
    auto help = member("help_btn");
    const double helpScale = help->scaleX();
    double smallest = play->scaleX(), largest = play->scaleX();
    for (int i = 0; i < 90; ++i) {  // three seconds: a whole breath
        wait(1000.0 / 30);
        smallest = std::min(smallest, play->scaleX());
        largest = std::max(largest, play->scaleX());
    }
    EXPECT_GT(largest / smallest, 1.05) << "the play button pulses";
    EXPECT_EQ(help->scaleX(), helpScale);

    sounds->plays.clear();
    press(centreOf("help_btn"));
    wait(300);
    EXPECT_EQ(help->scaleX(), helpScale);
    EXPECT_TRUE(sounds->plays.empty());
    release({0, 0});

    press(centreOf("playBtn"));
    EXPECT_EQ(sounds->plays, std::vector<std::string>{"DefaultClickSound_C"});
}

}  // namespace
}  // namespace fp::test
