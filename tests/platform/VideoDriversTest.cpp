#include "platform/VideoDrivers.hpp"

#include <gtest/gtest.h>

using fp::platform::visibleVideoDrivers;
using Names = std::vector<std::string>;

TEST(VideoDrivers, OnlyDriversThatShowAWindowAreTriedAndWaylandOnlyWhenItsServerIsFindable) {
    const Names sdl = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
    EXPECT_EQ(visibleVideoDrivers(sdl, true), (Names{"x11", "wayland", "KMSDRM"}));
    EXPECT_EQ(visibleVideoDrivers(sdl, false), (Names{"x11", "KMSDRM"}));
    EXPECT_TRUE(visibleVideoDrivers({"offscreen", "dummy"}, true).empty());
}
