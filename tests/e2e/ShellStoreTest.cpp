// The rate control of the real binary on emulated devices: which store page it opens, and
// that on iOS it does nothing until the host gives the platform id.
#include <gtest/gtest.h>

#include <fstream>

#include "ShellSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";

// Urls opened by one click on the rate control and the grown-ups' right answer, once the
// host had time to appear.
std::vector<Json> rateClick(Game& game) {
    game.ok({{"op", "wait"}, {"ms", 500}});
    game.ok({{"op", "events"}});
    clickNamed(game, "rate_btn");
    answerGate(game);
    return eventsOf(game, "url");
}

std::string deviceFile(Game& probe, const std::string& name, const std::string& os,
                       const std::string& extra) {
    auto file = probe.tempPath(name + ".json");
    std::ofstream(file) << R"({"os":")" << os << R"(","dpi":300,"width":1920,"height":1200)"
                        << extra << "}";
    return file;
}

TEST(ShellStore, RateOpensTheStorePageOfTheDeviceInANewWindow) {
    Game probe({"--assets", kControls});  // only for its temp folder
    struct Case {
        std::string device;
        std::string url;
    };
    const std::string play = "https://play.google.com/store/apps/details?id=air.com.facepaint.kids";
    const std::vector<Case> cases = {
        {"iphone", "http://apps.apple.com/app/id1592643071"},
        {"amazon-tablet", "http://www.amazon.com/dp/B0C7K4QZ9M"},
        {deviceFile(probe, "fire", "Linux 4.14 Fire OS 7", R"(,"amazon":true)"),
         "http://www.amazon.com/gp/mas/dl/android?p=air.com.facepaint.kids"},
        {"android-phone", play},
        {deviceFile(probe, "android-id", "Android 13", R"(,"platformId":"99887766")"), play},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Game game({"--assets", kControls, "--device", c.device});
        auto urls = rateClick(game);
        ASSERT_EQ(urls.size(), 1u);
        EXPECT_EQ(urls[0]["url"], c.url);
        EXPECT_EQ(urls[0]["target"], "_blank");
    }
}

TEST(ShellStore, RateOnIOSWithoutAPlatformIdDoesNothing) {
    Game probe({"--assets", kControls});
    for (bool hostLate : {true, false}) {
        SCOPED_TRACE(hostLate ? "before the host appears" : "the host gives no id");
        std::vector<std::string> args = {"--assets", kControls, "--device"};
        if (hostLate) {
            args.insert(args.end(), {"iphone", "--host-delay", "60000"});
        } else {
            args.push_back(deviceFile(probe, "ios-no-id", "iPhone OS 17.2", ""));
        }
        Game game(args);
        game.ok({{"op", "tick"}});
        clickNamed(game, "rate_btn");
        game.ok({{"op", "wait"}, {"ms", 500}});
        EXPECT_TRUE(game.find("parentalGate").empty()) << "no gate for nothing to open";
        auto events = game.ok({{"op", "events"}})["events"];
        for (const auto& e : events) {
            EXPECT_NE(e["kind"], "url") << e.dump();
            EXPECT_NE(e.value("command", ""), "QUORREL_SHOW_APP_DETAIL") << e.dump();
        }
    }
}

}  // namespace
}  // namespace fp::e2e
