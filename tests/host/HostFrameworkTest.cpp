#include "host/HostFramework.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>

#include "PlainWriter.hpp"
#include "TempDir.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::runtime::GlobalSlots;
using fp::runtime::Value;
using nlohmann::json;

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<json> readLines(const std::filesystem::path& p) {
    std::vector<json> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// The host as the bridge calls it: through the slot.
Value callSlot(const std::string& command, const Value& payload = {}) {
    Value::List args{Value{command}};
    if (!payload.isNone()) args.push_back(payload);
    return GlobalSlots::get(HostFramework::SLOT_NAME).call(args);
}

struct CallCounter {
    int calls = 0;
    Value::List lastArgs;
    Value callback() {
        return Value{Value::Callback{[this](const Value::List& args) {
            ++calls;
            lastArgs = args;
            return Value{};
        }}};
    }
};

class HostFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalSlots::clear(HostFramework::SLOT_NAME); }
    void TearDown() override { GlobalSlots::clear(HostFramework::SLOT_NAME); }

    HostOptions options() {
        HostOptions o;
        o.dataDir = dir / "data";
        o.applicationsDir = dir / "applications";
        o.writeFile = fp::test::plainWriter();
        o.encodeIcon = fp::test::markerIcon();
        return o;
    }
    HostOptions withSimulatedAds() {
        auto o = options();
        o.simulatedAds = true;
        return o;
    }

    fp::test::TempDir dir;
};

TEST_F(HostFrameworkTest, FillsTheSlotAtTheEndOfTheFirstTickOrAfterItsDelayOrNever) {
    struct Case {
        std::optional<double> delay;
        bool noHost;
        double firstTickFilledAt;  // -1: never
    } cases[] = {{{}, false, 0}, {5000, false, 5000}, {{}, true, -1}};
    for (const auto& c : cases) {
        GlobalSlots::clear(HostFramework::SLOT_NAME);
        auto o = options();
        o.installDelayMs = c.delay;
        o.noHost = c.noHost;
        HostFramework host(o);
        EXPECT_TRUE(GlobalSlots::get(HostFramework::SLOT_NAME).isNone());
        double filledAt = -1;
        for (double ms = 0; ms <= 10000 && filledAt < 0; ms += 1000.0 / 30) {
            host.tick(ms);
            if (GlobalSlots::get(HostFramework::SLOT_NAME).isCallback()) filledAt = ms;
        }
        if (c.firstTickFilledAt < 0) {
            EXPECT_EQ(filledAt, -1);
        } else {
            EXPECT_GE(filledAt, c.firstTickFilledAt);
            EXPECT_LT(filledAt, c.firstTickFilledAt + 34);
        }
    }
}

TEST_F(HostFrameworkTest, EveryCallGoesToTheLogAndTheEventsUnknownOnesAnswerNone) {
    auto o = options();
    o.hostLog = dir / "host.log";
    std::vector<json> events;
    {
        HostFramework host(o);
        host.setEventSink([&](const json& e) { events.push_back(e); });
        host.tick(0);
        host.tick(40);
        callSlot("QUORREL_API_INIT", Value{}.set("version", "3.2"));
        callSlot("QUORREL_UTIL_CREATE_SHORTCUT",
                 Value{}.set("name", "G").set("url", "u").set("icon", Value{Value::Bytes{1}}));
        EXPECT_TRUE(callSlot("QUORREL_NOT_A_COMMAND").isNone());
        callSlot("QUORREL_BASE_CANCEL_LN");
    }
    auto lines = readLines(dir / "host.log");
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(lines[0], (json{{"kind", "host"},
                              {"command", "QUORREL_API_INIT"},
                              {"payload", {{"version", "3.2"}}},
                              {"ms", 40}}));
    EXPECT_EQ(events[0], lines[0]);
    EXPECT_EQ(lines[1]["payload"]["icon"]["bytes"], 1);
    EXPECT_EQ(lines[2]["command"], "QUORREL_NOT_A_COMMAND");
    EXPECT_EQ(lines[2]["unknown"], true);
    EXPECT_TRUE(lines[3]["payload"].is_null());
}

TEST_F(HostFrameworkTest, ToastsShowForTheirDelayOneAfterAnother) {
    HostFramework host(options());
    host.tick(1000);
    callSlot("QUORREL_SHOW_INFO", Value{}.set("info", "one").set("delay", 2000));
    callSlot("QUORREL_SHOW_INFO", Value{}.set("info", "two").set("delay", 500));
    struct Probe {
        double at;
        const char* text;  // nullptr: no toast
    } probes[] = {{1000, "one"}, {2999, "one"}, {3000, "two"}, {3499, "two"}, {3500, nullptr}};
    for (const auto& p : probes) {
        auto t = host.toasts().current(p.at);
        EXPECT_EQ(t.has_value(), p.text != nullptr) << p.at;
        if (t && p.text) {
            EXPECT_EQ(t->text, p.text) << p.at;
        }
    }
}

TEST_F(HostFrameworkTest, NotificationsPersistInTheDataFolder) {
    auto extra = Value{}.set("__id__", 10001);
    auto add = [&](int id) {
        callSlot("QUORREL_BASE_ADD_LN", Value{}
                                            .set("id", id)
                                            .set("seconds", 3600)
                                            .set("title", "T")
                                            .set("message", "M")
                                            .set("alertLabel", Value{})
                                            .set("extraData", extra));
    };
    {
        HostFramework host(options());
        host.tick(0);
        add(10001);
        add(10002);
        add(10005);
        add(10001);  // replaces
        callSlot("QUORREL_BASE_CANCEL_LN", Value{}.set("id", 10002));
        callSlot("QUORREL_BASE_CANCEL_LN", Value{}.set("id", 1e300));  // ignored, no crash
    }
    GlobalSlots::clear(HostFramework::SLOT_NAME);
    {
        HostFramework host(options());
        ASSERT_EQ(host.notifications().pending().size(), 2u);
        EXPECT_EQ(host.notifications().pending()[0].id, 10005);
        EXPECT_EQ(host.notifications().pending()[1].id, 10001);
        EXPECT_EQ(host.notifications().pending()[1].extraData, extra);
        EXPECT_EQ(host.notifications().pending()[1].seconds, 3600);
        host.tick(0);
        callSlot("QUORREL_BASE_CANCEL_LN");
        EXPECT_TRUE(host.notifications().pending().empty());
    }
    HostFramework again(options());
    EXPECT_TRUE(again.notifications().pending().empty());
}

TEST_F(HostFrameworkTest, BrokenNotificationFileReadsAsNone) {
    std::filesystem::create_directories(dir / "data");
    for (const char* text : {"not json", R"({"pending":[{"id":"x"},{"id":1.5},{"title":3},)"
                                         R"({"id":7,"seconds":"soon","title":1}]})"}) {
        std::ofstream(dir / "data" / "host-notifications.json") << text;
        HostFramework host(options());
        for (const auto& n : host.notifications().pending()) EXPECT_EQ(n.id, 7);
    }
}

// The game schedules its reminders anew at every start, right after one that came due while
// it was closed is shown: a launch through the shown one still gets that one's data, and a
// newer one shown under the same id takes its place.
TEST_F(HostFrameworkTest, ALaunchThroughAShownReminderGetsItsOwnDataAfterItsIdIsScheduledAgain) {
    auto add = [](const char* reminder, double seconds) {
        callSlot("QUORREL_BASE_ADD_LN", Value{}
                                            .set("id", 10001)
                                            .set("seconds", seconds)
                                            .set("title", "T")
                                            .set("message", "M")
                                            .set("extraData", Value{}.set("__id__", reminder)));
    };
    auto o = options();
    o.automation = true;  // no desktop notifications, the clock virtual
    {
        HostFramework host(o);
        host.tick(0);
        add("tiger", 0);
        host.tick(40);
        add("hero", 86400);
        EXPECT_EQ(host.notifications().shown().size(), 1u);
        EXPECT_EQ(host.notifications().pending().size(), 1u);
    }
    GlobalSlots::clear(HostFramework::SLOT_NAME);
    o.launchNotification = 10001;
    HostFramework host(o);
    host.tick(0);
    EXPECT_EQ(callSlot("QUORREL_BASE_GET_LN_DATA")["__id__"].asText(), "tiger");
    add("cat", 0);
    host.tick(40);
    ASSERT_EQ(host.notifications().shown().size(), 1u);
    EXPECT_EQ(host.notifications().shown()[0].extraData["__id__"].asText(), "cat");
}

TEST_F(HostFrameworkTest, NotificationDataIsThatOfTheLastActivation) {
    HostFramework host(options());
    host.tick(0);
    EXPECT_TRUE(callSlot("QUORREL_BASE_GET_LN_DATA").isNone());
    auto extra = Value{}.set("__id__", 10002);
    host.activate(extra);
    EXPECT_EQ(callSlot("QUORREL_BASE_GET_LN_DATA"), extra);
    host.activate(Value{});
    EXPECT_TRUE(callSlot("QUORREL_BASE_GET_LN_DATA").isNone());
}

TEST_F(HostFrameworkTest, RemoteConfigReachesTheHandlerOnALaterTickWithItsIconAsBytes) {
    std::ofstream(dir / "icon.png", std::ios::binary) << "\x89PNGdata";
    std::ofstream(dir / "config.json") << R"({"scName":"Fun","scIcon":"icon.png","adData":[1]})";
    auto o = options();
    o.remoteConfig = dir / "config.json";
    HostFramework host(o);
    host.tick(0);
    CallCounter handler;
    callSlot("QUORREL_REMOTE_CONFIG_COMPLETE_CB", Value{}.set("handler", handler.callback()));
    EXPECT_EQ(handler.calls, 0) << "never inside the registering command";
    host.tick(33);
    ASSERT_EQ(handler.calls, 1);
    const Value& record = handler.lastArgs.at(0);
    EXPECT_EQ(record["scName"].asText(), "Fun");
    EXPECT_EQ(record["scIcon"].asBytes(), (Value::Bytes{0x89, 'P', 'N', 'G', 'd', 'a', 't', 'a'}));

    host.deliverRemoteConfig(Value{}.set("scName", "Newer").set("scIcon", "missing.png"),
                             dir.path());
    host.tick(66);
    ASSERT_EQ(handler.calls, 2);
    EXPECT_EQ(handler.lastArgs.at(0)["scName"].asText(), "Newer");
    EXPECT_FALSE(handler.lastArgs.at(0).has("scIcon")) << "an unreadable icon is left out";
}

TEST_F(HostFrameworkTest, RemoteConfigDeliveredBeforeAnyHandlerWaitsForIt) {
    HostFramework host(options());
    host.tick(0);
    host.deliverRemoteConfig(Value{}.set("mgLink", "http://m"));
    host.tick(33);
    CallCounter handler;
    callSlot("QUORREL_REMOTE_CONFIG_COMPLETE_CB", Value{}.set("handler", handler.callback()));
    host.tick(66);
    ASSERT_EQ(handler.calls, 1);
    EXPECT_EQ(handler.lastArgs.at(0)["mgLink"].asText(), "http://m");
}

TEST_F(HostFrameworkTest, ShortcutIsAnEntryWithItsIconInAutomationOnlyInAFolderItNames) {
    auto payload = Value{}
                       .set("name", "Fun\nGame")
                       .set("url", "https://example.com/a b")
                       .set("icon", Value{Value::Bytes{0x89, 'P', 'N', 'G'}});
    {
        HostFramework host(options());
        host.tick(0);
        callSlot("QUORREL_UTIL_CREATE_SHORTCUT", payload);
        auto entry = dir / "applications" / "panda-paint-shortcut-fun-game.desktop";
        EXPECT_EQ(readFile(entry),
                  "[Desktop Entry]\nType=Application\nName=Fun Game\n"
                  "Exec=xdg-open \"https://example.com/a b\"\nCategories=Game;\nTerminal=false\n"
                  "Icon=" +
                      (dir / "applications" / "panda-paint-shortcut-fun-game.png").string() + "\n");
        EXPECT_EQ(readFile(dir / "applications" / "panda-paint-shortcut-fun-game.png"),
                  std::string(fp::test::kEncodedIcon.begin(), fp::test::kEncodedIcon.end()));
    }
    std::filesystem::remove_all(dir / "applications");
    for (bool named : {true, false}) {
        GlobalSlots::clear(HostFramework::SLOT_NAME);
        auto o = options();
        o.automation = true;
        if (!named) o.applicationsDir.clear();
        std::vector<std::string> lines;
        o.log = [&](const std::string& line) { lines.push_back(line); };
        HostFramework host(o);
        host.tick(0);
        callSlot("QUORREL_UTIL_CREATE_SHORTCUT", payload);
        EXPECT_EQ(std::filesystem::exists(dir / "applications"), named);
        ASSERT_EQ(host.shortcuts().size(), 1u);
        EXPECT_EQ(host.shortcuts()[0]["name"].asText(), "Fun\nGame");
        if (!named) continue;
        // A link that is not a web link is refused with one log line and no file.
        std::filesystem::remove_all(dir / "applications");
        callSlot("QUORREL_UTIL_CREATE_SHORTCUT",
                 Value{}.set("name", "Evil").set("url", "file:///etc/passwd").set("icon", Value{}));
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(dir / "applications"));
        EXPECT_TRUE(host.shortcuts()[1]["path"].isNone());
    }
}

TEST_F(HostFrameworkTest, EmbeddedAdCallsItsHandlerWhenOverOnALaterTick) {
    HostFramework host(withSimulatedAds());
    host.tick(0);
    CallCounter done;
    callSlot("QUORREL_SHOW_EMBED_UI_AD", Value{}.set("completeHandler", done.callback()));
    ASSERT_TRUE(host.ads().card().has_value());
    host.tick(2999);
    EXPECT_EQ(done.calls, 0);
    host.tick(3000);
    EXPECT_FALSE(host.ads().card().has_value());
    host.tick(3033);
    EXPECT_EQ(done.calls, 1);
    EXPECT_TRUE(done.lastArgs.empty()) << "called without arguments";

    callSlot("QUORREL_SHOW_EMBED_UI_AD", Value{}.set("completeHandler", done.callback()));
    host.ads().close();
    host.tick(3066);
    EXPECT_EQ(done.calls, 2) << "closing the card ends the ad";
}

TEST_F(HostFrameworkTest, AdsBannerAndNoMoreAds) {
    HostFramework host(withSimulatedAds());
    host.tick(0);
    callSlot("QUORREL_SET_BANNER_AD_VISIBLE", Value{}.set("visible", true));
    EXPECT_TRUE(host.ads().bannerVisible());
    callSlot("QUORREL_SET_BANNER_AD_VISIBLE", Value{}.set("visible", false));
    EXPECT_FALSE(host.ads().bannerVisible());
    callSlot("QUORREL_SHOW_SCENE_CHANGE_AD");
    EXPECT_TRUE(host.ads().card().has_value());
    host.tick(1500);
    EXPECT_FALSE(host.ads().card().has_value());

    callSlot("QUORREL_NO_MORE_ADS");
    callSlot("QUORREL_SET_BANNER_AD_VISIBLE", Value{}.set("visible", true));
    callSlot("QUORREL_SHOW_SCENE_CHANGE_AD");
    CallCounter done;
    callSlot("QUORREL_SHOW_EMBED_UI_AD", Value{}.set("completeHandler", done.callback()));
    EXPECT_FALSE(host.ads().bannerVisible());
    EXPECT_FALSE(host.ads().card().has_value());
    host.tick(1533);
    EXPECT_EQ(done.calls, 1) << "with no ad to show the request is over at once";
}

// A desktop has no ad network: unless simulated ads are asked for, every ad request is
// answered as by a host with nothing to show, whatever video setting is given.
TEST_F(HostFrameworkTest, WithoutSimulatedAdsNoAdShowsAndAnEmbeddedAdIsOverAtOnce) {
    std::vector<json> events;
    HostFramework host(options());
    host.setEventSink([&](const json& e) {
        if (e["kind"] == "ad") events.push_back(e);
    });
    host.tick(0);
    CallCounter embedded, video;
    callSlot("QUORREL_SHOW_SCENE_CHANGE_AD");
    callSlot("QUORREL_SET_BANNER_AD_VISIBLE", Value{}.set("visible", true));
    callSlot("QUORREL_SHOW_EMBED_UI_AD", Value{}.set("completeHandler", embedded.callback()));
    EXPECT_EQ(embedded.calls, 0) << "never from inside the command";
    for (const char* ready : {"QUORREL_VIDEO_AD_IS_SET", "QUORREL_VIDEO_AD_IS_READY"})
        EXPECT_EQ(callSlot(ready), Value{false}) << ready;
    EXPECT_EQ(callSlot("QUORREL_SHOW_VIDEO_AD", Value{}.set("completeHandler", video.callback())),
              Value{false});
    EXPECT_FALSE(host.ads().card().has_value());
    EXPECT_FALSE(host.ads().bannerVisible());
    EXPECT_FALSE(host.modalShown());
    host.tick(33);
    EXPECT_EQ(embedded.calls, 1);
    host.tick(6000);
    EXPECT_EQ(video.calls, 0);
    EXPECT_TRUE(events.empty()) << events.size() << " ad events";
}

TEST_F(HostFrameworkTest, AnswersFromTheDeviceProfile) {
    struct Case {
        Value profile;
        Value platformId, amazon, tv;
    } cases[] = {
        {Value{}, Value{}, Value{false}, Value{false}},
        {Value{}.set("platformID", "B00AMZ").set("isAmazon", true), Value{"B00AMZ"}, Value{true},
         Value{false}},
        {Value{}.set("platformID", 12).set("isTV", true), Value{}, Value{false}, Value{true}},
    };
    for (const auto& c : cases) {
        GlobalSlots::clear(HostFramework::SLOT_NAME);
        auto o = options();
        o.deviceProfile = c.profile;
        HostFramework host(o);
        host.tick(0);
        EXPECT_EQ(callSlot("QUORREL_PLATFORM_ID"), c.platformId);
        EXPECT_EQ(callSlot("QUORREL_IS_AMAZON"), c.amazon);
        EXPECT_EQ(callSlot("QUORREL_IS_TV"), c.tv);
    }
}

TEST_F(HostFrameworkTest, VideoAdsPlayTheirCountdownThenCallTheHandlerOrAreOffWhenAsked) {
    std::vector<json> events;
    {
        HostFramework host(withSimulatedAds());
        host.setEventSink([&](const json& e) {
            if (e["kind"] == "ad") events.push_back(e);
        });
        host.tick(0);
        EXPECT_EQ(callSlot("QUORREL_VIDEO_AD_IS_SET"), Value{true});
        EXPECT_EQ(callSlot("QUORREL_VIDEO_AD_IS_READY"), Value{true});
        CallCounter done;
        EXPECT_EQ(
            callSlot("QUORREL_SHOW_VIDEO_AD", Value{}.set("completeHandler", done.callback())),
            Value{true});
        ASSERT_TRUE(host.ads().card().has_value());
        EXPECT_TRUE(host.modalShown());
        host.closeAd();
        EXPECT_TRUE(host.ads().card().has_value()) << "a video has no close button";
        host.tick(4999);
        EXPECT_EQ(done.calls, 0);
        host.tick(5000);
        host.tick(5033);
        EXPECT_EQ(done.calls, 1);
        EXPECT_TRUE(done.lastArgs.empty()) << "called as the host calls ad handlers";
        EXPECT_FALSE(host.modalShown());
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["ad"], "video");
    EXPECT_EQ(events[0]["state"], "open");
    EXPECT_EQ(events[1]["state"], "closed");
    EXPECT_EQ(events[1]["ms"], 5000);

    GlobalSlots::clear(HostFramework::SLOT_NAME);
    auto o = withSimulatedAds();
    o.videoAds = false;
    HostFramework host(o);
    host.tick(0);
    CallCounter done;
    for (const char* video : {"QUORREL_VIDEO_AD_IS_SET", "QUORREL_VIDEO_AD_IS_READY"})
        EXPECT_EQ(callSlot(video), Value{false}) << video;
    EXPECT_EQ(callSlot("QUORREL_SHOW_VIDEO_AD", Value{}.set("completeHandler", done.callback())),
              Value{false});
    host.tick(6000);
    host.tick(6033);
    EXPECT_FALSE(host.ads().card().has_value());
    EXPECT_EQ(done.calls, 0);
}

TEST_F(HostFrameworkTest, AlertsShowOneAtATimeAndAnswerWithTheChosenButton) {
    HostFramework host(options());
    std::vector<json> events;
    host.setEventSink([&](const json& e) {
        if (e["kind"] == "alert") events.push_back(e);
    });
    host.tick(0);
    CallCounter first, second;
    callSlot("QUORREL_BASE_ALERT", Value{}
                                       .set("title", "Paint again?")
                                       .set("message", "Your face is saved.")
                                       .set("yesLabel", "Yes!")
                                       .set("noLabel", "Not now")
                                       .set("handler", first.callback()));
    callSlot("QUORREL_BASE_ALERT",
             Value{}.set("title", "T").set("message", "M").set("handler", second.callback()));
    ASSERT_NE(host.alerts().current(), nullptr);
    EXPECT_EQ(host.alerts().current()->noLabel, "Not now");
    EXPECT_TRUE(host.modalShown());
    host.chooseAlert(false);
    EXPECT_EQ(first.calls, 0) << "never inside the choice";
    host.tick(33);
    ASSERT_EQ(first.calls, 1);
    EXPECT_EQ(first.lastArgs, Value::List{Value{false}});

    ASSERT_NE(host.alerts().current(), nullptr);
    EXPECT_EQ(host.alerts().current()->yesLabel, "YES");
    EXPECT_FALSE(host.alerts().current()->noLabel.has_value());
    host.chooseAlert(false);  // no such button
    EXPECT_NE(host.alerts().current(), nullptr);
    host.chooseAlert(true);
    host.tick(66);
    EXPECT_EQ(second.lastArgs, Value::List{Value{true}});
    EXPECT_FALSE(host.modalShown());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["title"], "Paint again?");
    EXPECT_EQ(events[0]["noLabel"], "Not now");
    EXPECT_EQ(events[2]["choice"], "no");
    EXPECT_TRUE(events[1]["noLabel"].is_null());
}

TEST_F(HostFrameworkTest, ADeviceMessageReachesTheRegisteredHandlerOnALaterTick) {
    HostFramework host(options());
    host.tick(0);
    host.sendDeviceMessage(Value{"before"});  // no handler yet: nothing to call
    CallCounter handler;
    callSlot("QUORREL_TV_MESSAGE_CB", Value{}.set("handler", handler.callback()));
    host.tick(33);
    EXPECT_EQ(handler.calls, 0);
    host.sendDeviceMessage(Value{}.set("key", "back"));
    EXPECT_EQ(handler.calls, 0) << "never inside the request";
    host.tick(66);
    ASSERT_EQ(handler.calls, 1);
    EXPECT_EQ(handler.lastArgs, Value::List{Value{}.set("key", "back")});
}

TEST_F(HostFrameworkTest, AFunctionLeftBehindCallsNothingOnceTheHostIsGone) {
    Value function;
    {
        HostFramework host(options());
        host.tick(0);
        function = GlobalSlots::get(HostFramework::SLOT_NAME);
    }
    EXPECT_TRUE(GlobalSlots::get(HostFramework::SLOT_NAME).isNone());
    EXPECT_TRUE(function.call({Value{"QUORREL_IS_AMAZON"}}).isNone());
}

}  // namespace

// When the host next has something to do or to show differently: the loop of a shown
// window sleeps until then.
TEST_F(HostFrameworkTest, NextDueIsTheInstallAToastsEdgesAnAdsCountdownOrANotification) {
    const double inf = std::numeric_limits<double>::infinity();
    auto o = withSimulatedAds();
    o.automation = true;  // the wall clock follows the session's
    o.installDelayMs = 400;
    HostFramework host(o);
    EXPECT_EQ(host.nextDueMs(0), 400) << "the install";
    host.tick(400);
    EXPECT_EQ(host.nextDueMs(500), inf) << "nothing waits";

    callSlot("QUORREL_SHOW_INFO", Value{}.set("info", "one").set("delay", 2000));
    callSlot("QUORREL_SHOW_INFO", Value{}.set("info", "two").set("delay", 500));
    EXPECT_EQ(host.nextDueMs(500), 2400) << "the first toast's end";
    EXPECT_EQ(host.nextDueMs(2400), 2900) << "the second's";
    EXPECT_EQ(host.nextDueMs(2900), inf);

    host.tick(3000);
    CallCounter done;
    callSlot("QUORREL_SHOW_VIDEO_AD", Value{}.set("completeHandler", done.callback()));
    EXPECT_EQ(host.nextDueMs(3000), 4000) << "the countdown shows 5 until 4 s are left";
    EXPECT_EQ(host.nextDueMs(7500), 8000) << "the card's end";
    host.tick(8000);
    EXPECT_EQ(done.calls, 1);

    callSlot("QUORREL_BASE_ADD_LN", Value{}
                                        .set("id", 7)
                                        .set("seconds", 30)
                                        .set("title", "T")
                                        .set("message", "M")
                                        .set("alertLabel", Value{})
                                        .set("extraData", Value{}));
    EXPECT_NEAR(host.nextDueMs(8100), 38000, 1) << "the reminder";
    callSlot("QUORREL_BASE_CANCEL_LN", Value{}.set("id", 7));
    EXPECT_EQ(host.nextDueMs(8100), inf);
}
