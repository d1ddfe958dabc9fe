#include "platform/ScreenSize.hpp"

#include <gtest/gtest.h>

using fp::platform::densityScaled;
using fp::platform::fitInside;
using fp::platform::orientedScreen;
using fp::platform::PixelSize;

TEST(ScreenSize, OrientationFollowsTheDescriptor) {
    const std::string portrait = "<aspectRatio>portrait</aspectRatio>";
    const std::string landscape = "<aspectRatio>landscape</aspectRatio>";
    EXPECT_EQ(orientedScreen(800, 480, portrait), (PixelSize{480, 800}));
    EXPECT_EQ(orientedScreen(480, 800, portrait), (PixelSize{480, 800}));
    EXPECT_EQ(orientedScreen(480, 800, landscape), (PixelSize{800, 480}));
    EXPECT_EQ(orientedScreen(480, 800, std::string("<id>x</id>")), (PixelSize{800, 480}));
    EXPECT_EQ(orientedScreen(480, 800, std::nullopt), (PixelSize{800, 480}));
}

TEST(ScreenSize, BigScreensShrinkToFitKeepingTheirShape) {
    EXPECT_EQ(fitInside({2400, 1080}, {1920, 1080}), (PixelSize{1920, 864}));
    EXPECT_EQ(fitInside({1024, 768}, {1920, 1080}), (PixelSize{1024, 768}));
    EXPECT_EQ(fitInside({1024, 768}, {0, 0}), (PixelSize{1024, 768}));
}

// The window is as big to the eye on a dense display as on a plain one, and still fits.
TEST(ScreenSize, TheWindowGrowsWithTheDisplaysDensityAndStillFits) {
    struct Case {
        double dpi;
        PixelSize usable, window;
    } cases[] = {
        {96, {1920, 1050}, {1024, 768}},   {0, {1920, 1050}, {1024, 768}},
        {72, {1920, 1050}, {1024, 768}},   {120, {2560, 1400}, {1280, 960}},
        {144, {2560, 1400}, {1536, 1152}}, {192, {3840, 2100}, {2048, 1536}},
        {192, {2560, 1400}, {1866, 1400}}, {192, {0, 0}, {2048, 1536}},
        {-5, {800, 600}, {800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(densityScaled({1024, 768}, c.dpi, c.usable), c.window) << c.dpi;
}
