#include "platform/CommandLine.hpp"

#include <gtest/gtest.h>

using fp::platform::parseCommandLine;

TEST(CommandLine, NoArgumentsMeansPlainDesktopRun) {
    auto r = parseCommandLine({"facepaint"});
    ASSERT_TRUE(r.options.has_value());
    EXPECT_FALSE(r.options->debug);
    EXPECT_FALSE(r.options->automation);
    EXPECT_FALSE(r.options->hostDelayMs.has_value());
}

TEST(CommandLine, ReadsEveryOption) {
    auto r = parseCommandLine({"facepaint",      "--debug",
                               "--assets",       "a",
                               "--settings",     "s.json",
                               "--data-dir",     "d",
                               "--pictures-dir", "p",
                               "--no-gallery",   "--no-encrypted-store",
                               "--device",       "ipad",
                               "--host-delay",   "5000",
                               "--no-host",      "--remote-config",
                               "rc.json",        "--host-log",
                               "h.log",          "--automation",
                               "--show",         "--fullscreen",
                               "--check-assets", "art",
                               "--applications-dir",
                               "apps",           "--notification",
                               "10002",          "--no-video-ads",
                               "--simulate-ads"});
    ASSERT_TRUE(r.options.has_value()) << r.output;
    const auto& o = *r.options;
    EXPECT_TRUE(o.debug && o.noGallery && o.noEncryptedStore && o.noHost && o.automation && o.show);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.checkAssets, "art");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.settings, "s.json");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.picturesDir, "p");
    EXPECT_EQ(o.device, "ipad");
    EXPECT_EQ(o.hostDelayMs, 5000);
    EXPECT_EQ(o.remoteConfig, "rc.json");
    EXPECT_EQ(o.hostLog, "h.log");
    EXPECT_EQ(o.applicationsDir, "apps");
    EXPECT_EQ(o.notification, 10002);
    EXPECT_TRUE(o.noVideoAds && o.simulateAds);
}

TEST(CommandLine, HelpAndErrorsExitWithoutRunning) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"facepaint", "--help"}, 0},
        {{"facepaint", "--bogus"}, 2},
        {{"facepaint", "--host-delay", "soon"}, 2},
        {{"facepaint", "--host-delay", "-5"}, 2},
        {{"facepaint", "--host-delay", "99999999999"}, 2},
        {{"facepaint", "--version"}, 2},  // offered only when the entry gives its version
        {{"facepaint", "--notification", "soon"}, 2},
        {{"facepaint", "--assets"}, 2},
    };
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.options.has_value()) << c.args.back();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        EXPECT_FALSE(r.output.empty()) << c.args.back();
    }
}

TEST(CommandLine, VersionAndABadDelaySayWhatTheyMustInOneShortLine) {
    auto version = parseCommandLine({"facepaint", "--version"}, "1.2.3");
    EXPECT_FALSE(version.options.has_value());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "facepaint 1.2.3\n");

    auto delay = parseCommandLine({"facepaint", "--host-delay", "abc"}, "1.2.3");
    EXPECT_EQ(delay.exitCode, 2);
    EXPECT_NE(delay.output.find("--host-delay: Value abc is not a whole number of milliseconds "
                                "from 0 to 2147483647"),
              std::string::npos)
        << delay.output;
    EXPECT_LT(delay.output.size(), 160u) << delay.output;
}
