// Store links by store family, with and without the host's platform id, and the rate
// function's fallback to the host's store page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gamekit/gate/ParentalGate.hpp"
#include "gamekit/utils/GameUtils.hpp"
#include "hostkit/api/BridgeFixture.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::test {
namespace {

struct Opened {
    std::string url, target;
};

class RecordingBrowser final : public platform::Browser {
public:
    bool open(const std::string& url, const std::string& target) override {
        opened.push_back({url, target});
        return true;
    }
    std::vector<Opened> opened;
};

// The shipped settings, with the grown-ups' gate switched as `gate` says.
std::shared_ptr<const platform::AppSettings> shippedSettings(bool gate = false) {
    std::ifstream in(FP_ASSETS_DIR "/settings.json");
    auto json = nlohmann::json::parse(in, nullptr, false);
    json["parentalGate"] = gate;
    return std::make_shared<const platform::AppSettings>(
        platform::AppSettings::fromJson(json.dump()));
}

class StoreLinkTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        GameInfo::resetForTests();
        GameInfo::appPackageID = "air.com.example.facepaint";
        platform::AppSettings::install(shippedSettings());
        platform::Browser::install(browser);
    }
    void TearDown() override {
        platform::Browser::install(nullptr);
        platform::AppSettings::install(nullptr);
        GameInfo::resetForTests();
        BridgeFixture::TearDown();
    }

    // The host answers with `platformId` (none: no answer) and the Amazon flag.
    void connect(std::optional<std::string> platformId, bool amazon) {
        if (platformId) host.answers["QUORREL_PLATFORM_ID"] = runtime::Value{*platformId};
        host.answers["QUORREL_IS_AMAZON"] = runtime::Value{amazon};
        connectHost();
    }

    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
};

TEST_F(StoreLinkTest, LinkFollowsTheStoreFamilyAndThePlatformId) {
    struct Case {
        const char* what;
        bool iOS;
        bool hostReady;
        std::optional<std::string> platformId;
        bool amazon;
        std::optional<std::string> link;
    };
    const std::string play =
        "https://play.google.com/store/apps/details?id=air.com.example.facepaint";
    const std::vector<Case> cases = {
        {"iOS with id", true, true, "284882215", false, "http://apps.apple.com/app/id284882215"},
        {"iOS, empty id", true, true, "", false, std::nullopt},
        {"iOS before the host", true, false, std::nullopt, false, std::nullopt},
        {"Amazon with id", false, true, "B00FACE", true, "http://www.amazon.com/dp/B00FACE"},
        {"Amazon, empty id", false, true, "", true,
         "http://www.amazon.com/gp/mas/dl/android?p=air.com.example.facepaint"},
        {"Amazon before the host", false, false, std::nullopt, true, play},
        {"Google Play", false, true, "", false, play},
        {"Google Play ignores a platform id", false, true, "12345", false, play},
        {"Google Play before the host", false, false, std::nullopt, false, play},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetBridge(clock);
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        host = FakeHost{};
        GameInfo::isiOS = c.iOS;
        if (c.hostReady) connect(c.platformId, c.amazon);
        EXPECT_EQ(GameUtils::getDownloadURL(), c.link);
    }
}

TEST_F(StoreLinkTest, IdsAreAppendedUnchanged) {
    GameInfo::isiOS = true;
    connect("12 34/?x", false);
    EXPECT_EQ(GameUtils::getDownloadURL(), "http://apps.apple.com/app/id12 34/?x");
}

TEST_F(StoreLinkTest, MissingHostSettingGivesNoLink) {
    platform::AppSettings::install(nullptr);
    connect("", false);
    EXPECT_EQ(GameUtils::getDownloadURL(), std::nullopt);
}

TEST_F(StoreLinkTest, RateOpensTheLinkInTheBrowser) {
    connect("", false);
    GameUtils::gotoRateMe();
    ASSERT_EQ(browser->opened.size(), 1u);
    EXPECT_EQ(browser->opened[0].url,
              "https://play.google.com/store/apps/details?id=air.com.example.facepaint");
    for (const auto& call : host.calls) EXPECT_NE(call.command, "QUORREL_SHOW_APP_DETAIL");
}

TEST_F(StoreLinkTest, RateWithoutALinkAsksTheHostForTheStorePageWithAnEmptyId) {
    GameInfo::isiOS = true;
    connect("", false);
    GameUtils::gotoRateMe();
    EXPECT_TRUE(browser->opened.empty());
    ASSERT_FALSE(host.calls.empty());
    const auto& last = host.calls.back();
    EXPECT_EQ(last.command, "QUORREL_SHOW_APP_DETAIL");
    EXPECT_EQ(last.payload["id"].asText(), "");
}

TEST_F(StoreLinkTest, RateOnIOSBeforeTheHostSendsNothingAndOpensNothing) {
    GameInfo::isiOS = true;
    GameUtils::gotoRateMe();
    connectHost();
    EXPECT_TRUE(browser->opened.empty());
    for (const auto& call : host.calls) EXPECT_NE(call.command, "QUORREL_SHOW_APP_DETAIL");
}

// Clicks digit `n` of the open gate.
void clickGateDigit(runtime::Stage& stage, int n) {
    std::function<std::shared_ptr<runtime::DisplayObject>(runtime::DisplayObject&)> find =
        [&](runtime::DisplayObject& o) -> std::shared_ptr<runtime::DisplayObject> {
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) {
                if (child->name() == "gateDigit" + std::to_string(n)) return child;
                if (auto found = find(*child)) return found;
            }
        return nullptr;
    };
    auto digit = find(stage);
    ASSERT_TRUE(digit);
    runtime::MouseEvent click(runtime::MouseEvent::CLICK, 0, 0);
    digit->dispatchEvent(click);
}

TEST_F(StoreLinkTest, WithTheGateOnRateWaitsForTheRightAnswerOnBothPaths) {
    platform::AppSettings::install(shippedSettings(true));
    runtime::Clock::instance().useVirtual(0);
    GameInfo::stage = std::make_shared<runtime::Stage>();
    GameInfo::stageOriginalWidth = 1024;
    GameInfo::stageOriginalHeight = 768;
    GameInfo::stageScaleX = GameInfo::stageScaleY = 1;
    for (bool iOS : {false, true}) {
        SCOPED_TRACE(iOS ? "the app-detail fallback" : "the browser link");
        GameInfo::isiOS = iOS;
        connect("", false);
        host.calls.clear();
        auto appDetail = [&] {
            return std::count_if(host.calls.begin(), host.calls.end(), [](const auto& c) {
                return c.command == "QUORREL_SHOW_APP_DETAIL";
            });
        };
        GameUtils::gotoRateMe();
        ASSERT_TRUE(ParentalGate::waiting());
        runtime::Ticker::instance().steps(21);  // the gate opens
        clickGateDigit(*GameInfo::stage, ParentalGate::waiting()->asked()[0] % 9 + 1);
        EXPECT_FALSE(ParentalGate::waiting());
        EXPECT_TRUE(browser->opened.empty());
        EXPECT_EQ(appDetail(), 0);
        runtime::Ticker::instance().steps(30);  // the gate closes

        GameUtils::gotoRateMe();
        ASSERT_TRUE(ParentalGate::waiting());
        runtime::Ticker::instance().steps(21);
        for (int n : ParentalGate::waiting()->asked()) clickGateDigit(*GameInfo::stage, n);
        EXPECT_EQ(browser->opened.size(), iOS ? 0u : 1u);
        EXPECT_EQ(appDetail(), iOS ? 1 : 0);
        browser->opened.clear();
        runtime::Ticker::instance().steps(30);  // the gate closes
    }
    runtime::TweenManager::instance().clear();
}

}  // namespace
}  // namespace fp::test
