#include "platform/ScreenSize.hpp"

#include <gtest/gtest.h>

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
