#include "hostkit/ConfigData.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostkit/api/BridgeFixture.hpp"
#include "platform/api/AppSettings.hpp"

namespace fp::test {
namespace {

using runtime::Value;
using Text = std::optional<std::string>;

class ConfigDataTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        previousSettings = platform::AppSettings::install(
            std::make_shared<platform::AppSettings>(std::map<std::string, std::string, std::less<>>{
                {"gamesPortalLink", "https://portal.example/"}}));
        ConfigData::resetForTests();
    }
    void TearDown() override {
        ConfigData::resetForTests();
        platform::AppSettings::install(previousSettings);
        BridgeFixture::TearDown();
    }

    // The handler the configuration registered with the host, once the host is there.
    Value handler() {
        for (const auto& c : host.calls) {
            if (c.command == "QUORREL_REMOTE_CONFIG_COMPLETE_CB") return c.payload["handler"];
        }
        return {};
    }

    int registrations() const {
        int n = 0;
        for (const auto& c : host.calls) n += c.command == "QUORREL_REMOTE_CONFIG_COMPLETE_CB";
        return n;
    }

    std::shared_ptr<const platform::AppSettings> previousSettings;
};

TEST_F(ConfigDataTest, StartsWithTheDefaultsAndTheSettingsPortalLink) {
    auto& config = ConfigData::instance();
    EXPECT_FALSE(config.isRemoteData());
    EXPECT_EQ(config.miniGameLink, std::nullopt);
    EXPECT_EQ(config.miniGameLogo, std::nullopt);
    EXPECT_EQ(config.adDataURL, std::nullopt);
    EXPECT_EQ(config.shortcutLogo, std::nullopt);
    EXPECT_EQ(config.shortcutLink, Text("https://portal.example/"));
    EXPECT_EQ(config.shortcutName, Text("Free Games"));
    EXPECT_EQ(config.shortcutIcon, std::nullopt);
}

TEST_F(ConfigDataTest, ASecondDirectInstanceIsRefused) {
    ConfigData::instance();
    try {
        ConfigData second;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please use static instance property");
    }
}

TEST_F(ConfigDataTest, RegistersOnceBeforeTheHostIsFoundAndIsCalledAfterwards) {
    auto& config = ConfigData::instance();
    ConfigData::instance();
    EXPECT_TRUE(handler().isNone()) << "nothing reaches the host before it is found";
    connectHost();
    ASSERT_EQ(registrations(), 1);
    ASSERT_TRUE(handler().isCallback());

    int completes = 0;
    config.addEventListener(ConfigData::COMPLETE, [&](runtime::Event&) { ++completes; });
    handler().call({Value{Value::Record{{"mgLink", "https://mini.example/"}}}});
    EXPECT_TRUE(config.isRemoteData());
    EXPECT_EQ(config.miniGameLink, Text("https://mini.example/"));
    EXPECT_EQ(completes, 1);
}

struct RecordCase {
    const char* name;
    std::vector<Value> records;  // applied in turn
    Text miniGameLink, miniGameLogo, adDataURL, shortcutLogo, shortcutLink, shortcutName;
    std::optional<Value::Bytes> shortcutIcon;
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

const Value::Bytes ICON{1, 2, 3};

std::vector<RecordCase> recordCases() {
    using R = Value::Record;
    const Text portal("https://portal.example/");
    const Text freeGames("Free Games");
    return {
        {"AllSevenKeys",
         {Value{R{{"mgLink", "m"},
                  {"mgLogo", "ml"},
                  {"adData", "a"},
                  {"scLogo", "sl"},
                  {"scLink", "s"},
                  {"scName", "N"},
                  {"scIcon", ICON},
                  {"other", 5}}}},
         "m",
         "ml",
         "a",
         "sl",
         "s",
         "N",
         ICON},
        {"ASecondRecordWithoutMgLinkClearsIt",
         {Value{R{{"mgLink", "m"}, {"mgLogo", "ml"}, {"adData", "a"}}}, Value{R{{"scName", "N"}}}},
         {},
         {},
         {},
         {},
         portal,
         "N",
         {}},
        {"EmptyAndZeroShortcutValuesKeepThePrevious",
         {Value{R{{"scName", "N"}, {"scLink", "s"}}},
          Value{R{{"scName", ""}, {"scLink", 0}, {"scLogo", Value{}}}}},
         {},
         {},
         {},
         {},
         "s",
         "N",
         {}},
        {"AnEmptyNameKeepsTheDefault",
         {Value{R{{"scName", ""}}}},
         {},
         {},
         {},
         {},
         portal,
         freeGames,
         {}},
        {"OnlyAnIconLeavesTheOthersEmpty",
         {Value{R{{"scIcon", ICON}}}},
         {},
         {},
         {},
         {},
         portal,
         freeGames,
         ICON},
        {"ABadIconKeepsWhatWasAppliedBeforeIt",
         {Value{R{{"mgLink", "m"}, {"scName", "N"}, {"scIcon", "not bytes"}}}},
         "m",
         {},
         {},
         {},
         portal,
         "N",
         {}},
        {"TextFieldsTakeTheTextFormOfNumbersAndBooleans",
         {Value{R{{"mgLink", 42}, {"adData", true}, {"scName", 7.5}}}},
         "42",
         {},
         "true",
         {},
         portal,
         "7.5",
         {}},
        {"NoRecordAppliesNothing",
         {Value{R{{"mgLink", "m"}}}, Value{}, Value{"not a record"}},
         "m",
         {},
         {},
         {},
         portal,
         freeGames,
         {}},
    };
}

class ConfigDataRecordTest : public ConfigDataTest,
                             public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ConfigDataRecordTest, AppliesRecordsInTurn) {
    const auto& c = GetParam();
    auto& config = ConfigData::instance();
    connectHost();
    int completes = 0;
    config.addEventListener(ConfigData::COMPLETE, [&](runtime::Event&) { ++completes; });
    for (const auto& record : c.records) handler().call({record});

    EXPECT_TRUE(config.isRemoteData());
    EXPECT_EQ(completes, static_cast<int>(c.records.size())) << "one announcement per record";
    EXPECT_EQ(config.miniGameLink, c.miniGameLink);
    EXPECT_EQ(config.miniGameLogo, c.miniGameLogo);
    EXPECT_EQ(config.adDataURL, c.adDataURL);
    EXPECT_EQ(config.shortcutLogo, c.shortcutLogo);
    EXPECT_EQ(config.shortcutLink, c.shortcutLink);
    EXPECT_EQ(config.shortcutName, c.shortcutName);
    EXPECT_EQ(config.shortcutIcon, c.shortcutIcon);
}

INSTANTIATE_TEST_SUITE_P(Records, ConfigDataRecordTest, ::testing::ValuesIn(recordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigDataTest, AHandlerCallWithoutArgumentsStillAnnounces) {
    auto& config = ConfigData::instance();
    connectHost();
    int completes = 0;
    config.addEventListener(ConfigData::COMPLETE, [&](runtime::Event&) { ++completes; });
    handler().call({});
    EXPECT_TRUE(config.isRemoteData());
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace fp::test
