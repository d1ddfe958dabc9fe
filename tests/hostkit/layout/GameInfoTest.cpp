#include "hostkit/layout/GameInfo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"
#include "hostkit/api/VirtualBridgeClock.hpp"
#include "hostkit/layout/support/FakeDeviceFacts.hpp"
#include "runtime/GlobalSlots.hpp"
#include "runtime/Stage.hpp"

namespace fp {
namespace {

class GameInfoTest : public ::testing::Test, protected API_internal {
protected:
    void SetUp() override {
        GameInfo::resetForTests();
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<test::VirtualBridgeClock>());
        API::addAPICallHandler(apiInternalKey(), observer);
    }
    void TearDown() override {
        GameInfo::resetForTests();
        resetBridge(std::make_shared<test::VirtualBridgeClock>());
    }
    long notices() const { return std::count(sent.begin(), sent.end(), "QUORREL_SHOW_INFO"); }

    std::vector<std::string> sent;
    API::CallObserver observer = std::make_shared<const std::function<void(const std::string&)>>(
        [this](const std::string& command) { sent.push_back(command); });

    void measure(const test::FakeDeviceFacts& facts, int w = 1024, int h = 768,
                 bool debug = false) {
        test::InstalledFacts installed(facts);
        GameInfo::init(nullptr, w, h, debug);
    }
};

TEST_F(GameInfoTest, DensityFactorFollowsBucketsOffIosAndDeviceRulesOnIos) {
    struct Case {
        const char* os;
        double dpi;
        double factor;
    };
    // "iPod" alone does not mark iOS, so it takes the buckets.
    const Case cases[] = {
        {"Android 13", 120, 1},   {"Android 13", 199, 1},   {"Android 13", 200, 1.5},
        {"Android 13", 279, 1.5}, {"Android 13", 280, 2},   {"Android 13", 320, 2},
        {"Android 13", 321, 3},   {"Android 13", 480, 3},   {"Android 13", 481, 4},
        {"Android 13", 640, 4},   {"Android 13", 641, 1},   {"Windows 10", 300, 2},
        {"iPhone OS 17", 326, 2}, {"iPhone OS 17", 401, 3}, {"iPod touch", 326, 3},
        {"iPad OS 17", 264, 2},   {"iPad OS 17", 265, 3},   {"IPHONE with IPAD", 326, 3},
        {"iTouch", 326, 1},       {"iTouch iPod", 326, 2},
    };
    for (const auto& c : cases) {
        GameInfo::resetForTests();
        test::FakeDeviceFacts facts;
        facts.os = c.os;
        facts.density = c.dpi;
        measure(facts);
        EXPECT_EQ(GameInfo::dpiScaleFactor, c.factor) << c.os << " at " << c.dpi << " dpi";
    }
}

TEST_F(GameInfoTest, PlatformTextsDecideTheFlagsInAnyCase) {
    struct Case {
        const char* os;
        const char* lang;
        bool pc, ios, cn;
    };
    const Case cases[] = {
        {"Windows 10", "en", true, false, false},     {"MAC OS 14", "zh-CN", true, false, true},
        {"iPhone OS 17", "zh_cn", false, true, true}, {"iPad OS 17", "en", false, true, false},
        {"Android 13", "fr", false, false, false},
    };
    for (const auto& c : cases) {
        GameInfo::resetForTests();
        test::FakeDeviceFacts facts;
        facts.os = c.os;
        facts.lang = c.lang;
        measure(facts);
        EXPECT_EQ(GameInfo::isPC, c.pc) << c.os;
        EXPECT_EQ(GameInfo::isiOS, c.ios) << c.os;
        EXPECT_EQ(GameInfo::isCN, c.cn) << c.lang;
    }
}

TEST_F(GameInfoTest, DescriptorGivesIdAspectAndVersionAndStopsAtTheFirstMissingOne) {
    struct Case {
        const char* name;
        const char* os;
        std::optional<std::string> descriptor;
        std::optional<std::string> id, aspect, version;
    };
    const std::string full = test::descriptorWith("com.example.facepaint", "landscape", "1.2.3");
    const Case cases[] = {
        {"off iOS", "Android 13", full, "air.com.example.facepaint", "landscape", "1.2.3"},
        {"on iOS", "iPhone OS 17", full, "com.example.facepaint", "landscape", "1.2.3"},
        {"on a desktop", "Windows 10", full, "air.com.example.facepaint", "landscape", "1.2.3"},
        {"no descriptor", "Android 13", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"no id", "Android 13",
         "<versionNumber>1</versionNumber><aspectRatio>portrait</aspectRatio>", std::nullopt,
         std::nullopt, std::nullopt},
        {"id across lines", "Android 13", "<id>a.b\n</id><aspectRatio>portrait</aspectRatio>",
         std::nullopt, std::nullopt, std::nullopt},
        {"no aspect", "Android 13", "<id>a.b.c</id>\n<versionNumber>2</versionNumber>", "air.a.b.c",
         std::nullopt, std::nullopt},
        {"no version", "Android 13", "<id>a.b.c</id>\n<aspectRatio>portrait</aspectRatio>",
         "air.a.b.c", "portrait", std::nullopt},
    };
    for (const auto& c : cases) {
        GameInfo::resetForTests();
        test::FakeDeviceFacts facts;
        facts.os = c.os;
        facts.descriptor = c.descriptor;
        measure(facts);
        EXPECT_EQ(GameInfo::appPackageID, c.id) << c.name;
        EXPECT_EQ(GameInfo::appAspectRatio, c.aspect) << c.name;
        EXPECT_EQ(GameInfo::appVersion, c.version) << c.name;
    }
}

TEST_F(GameInfoTest, TheShippedDescriptorNamesAllThree) {
    std::ifstream file(std::string(FP_ASSETS_DIR) + "/application.xml");
    ASSERT_TRUE(file) << "assets/application.xml should exist";
    test::FakeDeviceFacts facts;
    facts.descriptor = std::string(std::istreambuf_iterator<char>(file), {});
    measure(facts);
    ASSERT_TRUE(GameInfo::appPackageID.has_value());
    EXPECT_EQ(GameInfo::appPackageID->rfind("air.", 0), 0u) << *GameInfo::appPackageID;
    EXPECT_TRUE(GameInfo::appAspectRatio.has_value());
    EXPECT_TRUE(GameInfo::appVersion.has_value());
}

TEST_F(GameInfoTest, OrientationRuleOrdersTheReportedScreenSize) {
    struct Case {
        const char* name;
        std::optional<std::string> descriptor;
        int reportedW, reportedH;
        double w, h;
    };
    const Case cases[] = {
        {"portrait", test::descriptorWith("a", "portrait", "1"), 800, 480, 480, 800},
        {"portrait, reported tall", test::descriptorWith("a", "portrait", "1"), 480, 800, 480, 800},
        {"landscape", test::descriptorWith("a", "landscape", "1"), 480, 800, 800, 480},
        {"other", test::descriptorWith("a", "any", "1"), 480, 800, 800, 480},
        {"missing", std::nullopt, 480, 800, 800, 480},
    };
    for (const auto& c : cases) {
        GameInfo::resetForTests();
        test::FakeDeviceFacts facts;
        facts.descriptor = c.descriptor;
        facts.width = c.reportedW;
        facts.height = c.reportedH;
        measure(facts, 1024, 768);
        EXPECT_EQ(GameInfo::screenWidth, c.w) << c.name;
        EXPECT_EQ(GameInfo::screenHeight, c.h) << c.name;
        EXPECT_DOUBLE_EQ(GameInfo::stageScaleX, c.w / 1024) << c.name;
        EXPECT_DOUBLE_EQ(GameInfo::stageScaleY, c.h / 768) << c.name;
    }
}

TEST_F(GameInfoTest, DesktopKeepsTheDesignSize) {
    test::FakeDeviceFacts facts;
    facts.os = "Windows 10";
    facts.width = 1920;
    facts.height = 1080;
    facts.density = 96;
    measure(facts, 1024, 768);
    EXPECT_EQ(GameInfo::screenWidth, 1024);
    EXPECT_EQ(GameInfo::screenHeight, 768);
    EXPECT_EQ(GameInfo::stageScaleX, 1);
    EXPECT_EQ(GameInfo::stageScaleY, 1);
    EXPECT_DOUBLE_EQ(GameInfo::screenSizeInInch, std::hypot(1024, 768) / 96);
}

TEST_F(GameInfoTest, PadIsADiagonalStrictlyAbove6Point8Inches) {
    struct Case {
        int w, h;
        double dpi;
        bool pad;
    };
    // 1020 x 1360 at 250 dpi is exactly 6.8 inches across.
    const Case cases[] = {
        {1020, 1360, 250, false}, {1021, 1360, 250, true}, {2048, 1536, 264, true}};
    for (const auto& c : cases) {
        GameInfo::resetForTests();
        test::FakeDeviceFacts facts;
        facts.width = c.w;
        facts.height = c.h;
        facts.density = c.dpi;
        measure(facts);
        EXPECT_EQ(GameInfo::isPad, c.pad) << c.w << "x" << c.h << " at " << c.dpi;
        EXPECT_EQ(GameInfo::screenScaleFactor, c.pad ? 1.3 : 1) << c.w << "x" << c.h;
    }
}

TEST_F(GameInfoTest, ASecondInitChangesNothing) {
    test::FakeDeviceFacts facts;
    facts.os = "Windows 10";
    test::InstalledFacts installed(facts);
    auto first = std::make_shared<runtime::Stage>();
    GameInfo::init(first, 1024, 768, false);
    GameInfo::init(std::make_shared<runtime::Stage>(800, 600), 800, 600, true);
    EXPECT_EQ(GameInfo::stage, first);
    EXPECT_EQ(GameInfo::stageOriginalWidth, 1024);
    EXPECT_EQ(GameInfo::screenHeight, 768);
    EXPECT_FALSE(GameInfo::debug());
}

TEST_F(GameInfoTest, DebugComesFromTheArgumentDefaultsToOnAndStartsUpOnce) {
    test::InstalledFacts installed(test::FakeDeviceFacts{});
    auto stage = std::make_shared<runtime::Stage>();
    GameInfo::init(stage, 1024, 768, false);
    EXPECT_FALSE(GameInfo::debug());
    GameInfo::init(stage, 1024, 768, true);
    EXPECT_EQ(notices(), 0) << "a second init with debug on starts nothing";

    GameInfo::resetForTests();
    GameInfo::init(stage, 1024, 768);
    EXPECT_TRUE(GameInfo::debug());
    EXPECT_EQ(notices(), 1) << "the debug notice is queued";
    GameInfo::init(stage, 1024, 768);
    EXPECT_EQ(notices(), 1);
}

}  // namespace
}  // namespace fp
