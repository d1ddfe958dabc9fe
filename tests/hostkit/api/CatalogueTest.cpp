#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BridgeFixture.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/AppWallAPI.hpp"
#include "hostkit/api/HostCommands.hpp"
#include "hostkit/api/UtilsAPI.hpp"

using fp::AdAPI;
using fp::AppWallAPI;
using fp::CommandResult;
using fp::CommandWay;
using fp::HostCommands;
using fp::UtilsAPI;
using fp::runtime::Value;

namespace {

using Fields = Value::Record;

Value record(Fields f) {
    return Value{std::move(f)};
}

const Value CALLBACK{Value::Callback{[](const Value::List&) { return Value{}; }}};

// Callbacks in `expected` stand for any callback.
bool matches(const Value& expected, const Value& actual) {
    if (expected.isCallback()) return actual.isCallback();
    if (!expected.isRecord()) return expected == actual;
    if (!actual.isRecord() || actual.asRecord().size() != expected.asRecord().size()) return false;
    for (const auto& [key, value] : expected.asRecord()) {
        if (!actual.has(key) || !matches(value, actual[key])) return false;
    }
    return true;
}

struct WrapperCase {
    const char* wrapper;
    std::function<void(fp::API_internal::Key)> invoke;
    const char* command;
    CommandWay way;
    Value payload;  // none: no payload at all
};

class CatalogueTest : public fp::test::BridgeFixture {
protected:
    std::vector<WrapperCase> cases() {
        const Value extra = record({{"__id__", 10001}});
        const Value data = record({{"url", "http://x"}});
        constexpr auto Q = CommandWay::Queued;
        constexpr auto H = CommandWay::NeedsHost;
        return {
            {"platformID", [](auto) { UtilsAPI::platformID(); }, "QUORREL_PLATFORM_ID", H, {}},
            {"isAmazon", [](auto) { UtilsAPI::isAmazon(); }, "QUORREL_IS_AMAZON", H, {}},
            {"isTV", [](auto) { UtilsAPI::isTV(); }, "QUORREL_IS_TV", H, {}},
            {"navigateToIndex",
             [](auto) { UtilsAPI::navigateToIndex(); },
             "QUORREL_MORE_GAME",
             H,
             {}},
            {"showInfo", [](auto) { UtilsAPI::showInfo("Saved"); }, "QUORREL_SHOW_INFO", Q,
             record({{"info", "Saved"}, {"delay", 3000}})},
            {"track", [data](auto) { UtilsAPI::track("umg_click", data, true); },
             "QUORREL_GOOGLE_ANALYTICS", Q,
             record({{"key", "umg_click"}, {"data", data}, {"toOrvel", true}})},
            {"track", [](auto) { UtilsAPI::track("umg_init"); }, "QUORREL_GOOGLE_ANALYTICS", Q,
             record({{"key", "umg_init"}, {"data", Value{}}, {"toOrvel", false}})},
            {"showAppDetail", [](auto) { UtilsAPI::showAppDetail("app.id"); },
             "QUORREL_SHOW_APP_DETAIL", H, record({{"id", "app.id"}})},
            {"vibrate", [](auto) { UtilsAPI::vibrate(); }, "QUORREL_BASE_VIBRATE", H, {}},
            {"alert", [](auto) { UtilsAPI::alert("T", "M"); }, "QUORREL_BASE_ALERT", Q,
             record({{"title", "T"},
                     {"message", "M"},
                     {"yesLabel", "YES"},
                     {"noLabel", Value{}},
                     {"handler", Value{}}})},
            {"alert", [](auto) { UtilsAPI::alert("T", "M", "OK", "NO", CALLBACK); },
             "QUORREL_BASE_ALERT", Q,
             record({{"title", "T"},
                     {"message", "M"},
                     {"yesLabel", "OK"},
                     {"noLabel", "NO"},
                     {"handler", CALLBACK}})},
            {"setLocalNotification",
             [extra](auto) { UtilsAPI::setLocalNotification(10001, 86400.5, "T", "M", {}, extra); },
             "QUORREL_BASE_ADD_LN", Q,
             record({{"id", 10001},
                     {"seconds", 86400.5},
                     {"title", "T"},
                     {"message", "M"},
                     {"alertLabel", Value{}},
                     {"extraData", extra}})},
            {"getLocalNotificationData",
             [](auto) { UtilsAPI::getLocalNotificationData(); },
             "QUORREL_BASE_GET_LN_DATA",
             H,
             {}},
            {"cancelLocalNotification", [](auto) { UtilsAPI::cancelLocalNotification(10001); },
             "QUORREL_BASE_CANCEL_LN", Q, record({{"id", 10001}})},
            {"cancelAllLocalNotification",
             [](auto) { UtilsAPI::cancelAllLocalNotification(); },
             "QUORREL_BASE_CANCEL_LN",
             Q,
             {}},
            {"registerDeviceMessageCallback",
             [](auto) { UtilsAPI::registerDeviceMessageCallback(CALLBACK); },
             "QUORREL_TV_MESSAGE_CB", Q, record({{"handler", CALLBACK}})},
            {"registerRemoteConfigCallback",
             [](auto) { UtilsAPI::registerRemoteConfigCallback(CALLBACK); },
             "QUORREL_REMOTE_CONFIG_COMPLETE_CB", Q, record({{"handler", CALLBACK}})},
            {"createShortcut",
             [](auto) {
                 UtilsAPI::createShortcut("Game", "http://g", {1, 2, 3});
             },
             "QUORREL_UTIL_CREATE_SHORTCUT", Q,
             record({{"name", "Game"}, {"url", "http://g"}, {"icon", Value::Bytes{1, 2, 3}}})},
            {"noMoreAds", [](auto) { AdAPI::noMoreAds(); }, "QUORREL_NO_MORE_ADS", Q, {}},
            {"showSceneChangeAd",
             [](auto) { AdAPI::showSceneChangeAd(); },
             "QUORREL_SHOW_SCENE_CHANGE_AD",
             Q,
             {}},
            {"showEmbedUIAd", [](auto) { AdAPI::showEmbedUIAd(0, CALLBACK); },
             "QUORREL_SHOW_EMBED_UI_AD", Q, record({{"completeHandler", CALLBACK}})},
            {"showEmbedUIAd", [](auto) { AdAPI::showEmbedUIAd(0); }, "QUORREL_SHOW_EMBED_UI_AD", Q,
             record({{"completeHandler", Value{}}})},
            {"showBannerAd", [](auto) { AdAPI::showBannerAd(); }, "QUORREL_SET_BANNER_AD_VISIBLE",
             Q, record({{"visible", true}})},
            {"hideBannerAd", [](auto) { AdAPI::hideBannerAd(); }, "QUORREL_SET_BANNER_AD_VISIBLE",
             Q, record({{"visible", false}})},
            {"videoAdIsSet",
             [](auto key) { AdAPI::videoAdIsSet(key); },
             "QUORREL_VIDEO_AD_IS_SET",
             H,
             {}},
            {"videoAdAvailable",
             [](auto key) { AdAPI::videoAdAvailable(key); },
             "QUORREL_VIDEO_AD_IS_READY",
             H,
             {}},
            {"showVideoAd", [](auto key) { AdAPI::showVideoAd(key, CALLBACK); },
             "QUORREL_SHOW_VIDEO_AD", H, record({{"completeHandler", CALLBACK}})},
            {"showLogo",
             [](auto) { AppWallAPI::showLogo(); },
             "QUORREL_SHOW_APP_STORE_LOGO",
             H,
             {}},
            {"hideLogo",
             [](auto) { AppWallAPI::hideLogo(); },
             "QUORREL_HIDE_APP_STORE_LOGO",
             Q,
             {}},
            {"open", [](auto) { AppWallAPI::open(); }, "QUORREL_OPEN_APP_STORE", H, {}},
        };
    }

    void freshBridge() {
        TearDown();
        host = fp::test::FakeHost{};
        clock = std::make_shared<fp::test::VirtualBridgeClock>();
        SetUp();
    }
};

TEST_F(CatalogueTest, EveryWrapperSendsItsCommandAndPayloadItsWay) {
    std::set<std::string> covered;
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.wrapper);
        covered.insert(c.wrapper);
        EXPECT_EQ(HostCommands::of(c.wrapper).command, c.command);
        EXPECT_EQ(HostCommands::of(c.wrapper).way, c.way);

        // Before the host is found: queued commands wait, the others are gone for good.
        freshBridge();
        c.invoke(apiInternalKey());
        connectHost();
        size_t expectedCalls = c.way == CommandWay::Queued ? 2 : 1;
        ASSERT_EQ(host.calls.size(), expectedCalls);
        if (c.way == CommandWay::Queued) {
            EXPECT_EQ(host.calls[1].command, c.command);
            EXPECT_TRUE(matches(c.payload, host.calls[1].payload));
            EXPECT_EQ(host.calls[1].argumentCount, c.payload.isNone() ? 1u : 2u);
        }

        // Once found, every command goes at once.
        host.calls.clear();
        c.invoke(apiInternalKey());
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].command, c.command);
        EXPECT_TRUE(matches(c.payload, host.calls[0].payload));
        EXPECT_EQ(host.calls[0].argumentCount, c.payload.isNone() ? 1u : 2u);
    }
    for (const auto& entry : HostCommands::all()) {
        EXPECT_TRUE(covered.count(std::string(entry.wrapper))) << entry.wrapper << " untested";
    }
}

TEST_F(CatalogueTest, ResultConversionsFollowTheirKind) {
    const Value rec = record({{"__id__", 10002}});
    struct Case {
        Value answer;
        bool byTruth, strict;
        Value text;
        Value recordOrNone;
    } cases[] = {
        {Value{}, false, false, Value{}, Value{}},
        {Value{false}, false, false, Value{"false"}, Value{}},
        {Value{true}, true, true, Value{"true"}, Value{}},
        {Value{0}, false, false, Value{"0"}, Value{}},
        {Value{1}, true, false, Value{"1"}, Value{}},
        {Value{2.5}, true, false, Value{"2.5"}, Value{}},
        {Value{""}, false, false, Value{""}, Value{}},
        {Value{"id42"}, true, false, Value{"id42"}, Value{}},
        {rec, true, false, Value{}, rec},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Value::kindName(c.answer.kind()));
        EXPECT_EQ(HostCommands::convert(CommandResult::ByTruth, c.answer), Value{c.byTruth});
        EXPECT_EQ(HostCommands::convert(CommandResult::Strict, c.answer), Value{c.strict});
        EXPECT_EQ(HostCommands::convert(CommandResult::Text, c.answer), c.text);
        EXPECT_EQ(HostCommands::convert(CommandResult::RecordOrNone, c.answer), c.recordOrNone);
        EXPECT_TRUE(HostCommands::convert(CommandResult::Nothing, c.answer).isNone());
    }
}

TEST_F(CatalogueTest, QueriesAnswerTheirNotReadyValuesAndAreNeverSentLater) {
    host.answers = {{"QUORREL_PLATFORM_ID", Value{"id"}},
                    {"QUORREL_IS_AMAZON", Value{true}},
                    {"QUORREL_IS_TV", Value{true}},
                    {"QUORREL_BASE_GET_LN_DATA", record({{"__id__", 10001}})},
                    {"QUORREL_VIDEO_AD_IS_SET", Value{true}},
                    {"QUORREL_SHOW_VIDEO_AD", Value{true}}};
    EXPECT_FALSE(UtilsAPI::platformID().has_value());
    EXPECT_FALSE(UtilsAPI::isAmazon());
    EXPECT_FALSE(UtilsAPI::isTV());
    EXPECT_TRUE(UtilsAPI::getLocalNotificationData().isNone());
    EXPECT_FALSE(AdAPI::videoAdIsSet(apiInternalKey()));
    EXPECT_FALSE(AdAPI::showVideoAd(apiInternalKey()));
    connectHost();
    EXPECT_EQ(host.commands(), (std::vector<std::string>{"QUORREL_API_INIT"}));

    EXPECT_EQ(UtilsAPI::platformID(), "id");
    EXPECT_TRUE(UtilsAPI::isAmazon());
    EXPECT_TRUE(UtilsAPI::isTV());
    EXPECT_EQ(UtilsAPI::getLocalNotificationData()["__id__"].asNumber(), 10001);
}

TEST_F(CatalogueTest, BooleanResultsOfTheNumberOneDependOnStrictness) {
    connectHost();
    for (const char* c : {"QUORREL_IS_AMAZON", "QUORREL_VIDEO_AD_IS_SET",
                          "QUORREL_VIDEO_AD_IS_READY", "QUORREL_SHOW_VIDEO_AD"}) {
        host.answers[c] = Value{1};
    }
    host.answers["QUORREL_PLATFORM_ID"] = Value{42};
    EXPECT_TRUE(UtilsAPI::isAmazon());
    EXPECT_FALSE(AdAPI::videoAdIsSet(apiInternalKey()));
    EXPECT_FALSE(AdAPI::videoAdAvailable(apiInternalKey()));
    EXPECT_TRUE(AdAPI::showVideoAd(apiInternalKey()));
    EXPECT_EQ(UtilsAPI::platformID(), "42");
}

TEST_F(CatalogueTest, ShowInfoQueuedBeforeDetectionArrivesUnchanged) {
    UtilsAPI::showInfo("Save Image Successfully", 1500);
    clock->advance(5000);
    connectHost();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].payload,
              record({{"info", "Save Image Successfully"}, {"delay", 1500}}));
}

}  // namespace
