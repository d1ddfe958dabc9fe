#include <gtest/gtest.h>

#include "gamekit/modules/ad/MiniGame.hpp"
#include "gamekit/modules/ad/ShortcutButton.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "hostkit/ConfigData.hpp"
#include "platform/api/AppSettings.hpp"
#include "render/ArtworkLoader.hpp"
#include "render/api/EmbeddedBytes.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/MouseEvent.hpp"
#include "support/PromoFixture.hpp"

namespace fp::test {
namespace {

using runtime::Value;
using R = Value::Record;

class PromoButtonTest : public PromoFixture {
protected:
    static void SetUpTestSuite() { render::ArtworkLoader::load(FP_ASSETS_DIR); }

    void SetUp() override {
        PromoFixture::SetUp();
        // A desktop screen measures as a pad; these tests choose their factors.
        GameInfo::dpiScaleFactor = 1;
        GameInfo::screenScaleFactor = 1;
        previousButtonSettings =
            platform::AppSettings::install(std::make_shared<platform::AppSettings>(
                std::map<std::string, std::string, std::less<>>{
                    {"gamesPortalLink", "https://portal.example/"}},
                std::map<std::string, double, std::less<>>{},
                std::map<std::string, bool, std::less<>>{{"parentalGate", false}}));
    }
    void TearDown() override {
        PropertyManager::removeProperty(ShortcutAlert::POPUP_KEY);
        platform::AppSettings::install(previousButtonSettings);
        PromoFixture::TearDown();
    }

    template <class Button>
    std::shared_ptr<Button> place() {
        auto b = std::make_shared<Button>();
        b->setPosition(80, 460);
        stage->addChild(b);
        runtime::Ticker::instance().step();
        return b;
    }
    static void clickOn(runtime::DisplayObject& target) {
        runtime::MouseEvent click(runtime::MouseEvent::CLICK, 0, 0);
        target.dispatchEvent(click);
    }
    std::vector<HostCall> callsOf(const std::string& command) const {
        std::vector<HostCall> found;
        for (const auto& c : host.calls)
            if (c.command == command) found.push_back(c);
        return found;
    }
    std::vector<bool> bannerCalls() const {
        std::vector<bool> shown;
        for (const auto& c : callsOf("QUORREL_SET_BANNER_AD_VISIBLE"))
            shown.push_back(c.payload["visible"].asBoolean());
        return shown;
    }

    std::shared_ptr<const platform::AppSettings> previousButtonSettings;
};

TEST_F(PromoButtonTest, AMiniGameWithoutALinkStaysHiddenButReportsItsStart) {
    deliverConfig(Value{R{{"adData", "x"}}});
    auto button = place<MiniGame>();
    EXPECT_FALSE(button->visible());
    EXPECT_EQ(button->content(), nullptr);
    EXPECT_EQ(tracked("umg_init").size(), 1u);
}

TEST_F(PromoButtonTest, AMiniGameOpensTheLinkCurrentAtTheClick) {
    auto button = place<MiniGame>();
    EXPECT_FALSE(button->visible()) << "waits for the configuration";
    deliverConfig(Value{R{{"mgLink", "https://mini.example/one"}}});
    ASSERT_TRUE(button->visible());
    auto picture = std::dynamic_pointer_cast<runtime::Bitmap>(button->content());
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->width(), 60);
    EXPECT_DOUBLE_EQ(picture->x(), -30);

    clickOn(*button);
    deliverConfig(Value{R{{"mgLink", "https://mini.example/two"}}});
    clickOn(*button);
    EXPECT_EQ(links->urls,
              (std::vector<std::string>{"https://mini.example/one", "https://mini.example/two"}));
    ASSERT_EQ(tracked("umg_click").size(), 2u);
    EXPECT_EQ(tracked("umg_click")[1]["data"]["url"].asText(), "https://mini.example/two");
    EXPECT_TRUE(tracked("umg_click")[1]["toOrvel"].asBoolean());
    EXPECT_EQ(button->content(), picture) << "the picture shown stays";

    deliverConfig(Value{R{}});
    clickOn(*button);
    EXPECT_EQ(links->urls.size(), 2u) << "no link, nothing opened";
}

TEST_F(PromoButtonTest, AButtonThatLeftTheScreenNoLongerWaitsForTheConfiguration) {
    // The title makes new buttons on every visit; before the configuration comes, none of
    // the gone ones may stay among its listeners.
    auto& config = ConfigData::instance();
    const std::size_t before = config.listenerRecords(ConfigData::COMPLETE);
    for (int visit = 0; visit < 20; ++visit) {
        auto button = place<MiniGame>();
        ASSERT_EQ(config.listenerRecords(ConfigData::COMPLETE), before + 1) << visit;
        button->removeFromParent();
        EXPECT_EQ(config.listenerRecords(ConfigData::COMPLETE), before);
    }
}

// A logo is shown at a third of its pixels times the factors, but never larger than the
// button (156 x 156 here), keeping its shape; it is decoded no larger than that either.
TEST_F(PromoButtonTest, ButtonsAndRemoteLogosAreSizedByTheDpiAndScreenFactors) {
    GameInfo::dpiScaleFactor = 2;
    GameInfo::screenScaleFactor = 1.3;
    struct Case {
        int width, height;
        double shownWidth, shownHeight;
    } cases[] = {
        {180, 180, 156, 156}, {90, 90, 78, 78},        {1200, 1200, 156, 156},
        {1200, 300, 156, 39}, {60, 600, 15.6, 156},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string path = "/logo-" + std::to_string(c.width) + "x" + std::to_string(c.height);
        server.route(path, {png(c.width, c.height), "image/png"});
        deliverConfig(Value{R{{"mgLink", "https://mini.example/"}, {"mgLogo", server.url(path)}}});
        auto button = place<MiniGame>();
        ASSERT_NE(button->content(), nullptr);
        EXPECT_NEAR(button->content()->width(), 156, 1e-9);
        EXPECT_NEAR(button->content()->height(), 156, 1e-9);
        const auto embedded = button->content();
        ASSERT_TRUE(tickUntil([&] { return button->content() != embedded; }));
        auto logo = std::dynamic_pointer_cast<runtime::Bitmap>(button->content());
        ASSERT_NE(logo, nullptr);
        EXPECT_LE(logo->bitmapData()->width(), 156);
        EXPECT_LE(logo->bitmapData()->height(), 156);
        EXPECT_NEAR(logo->width(), c.shownWidth, 1e-9);
        EXPECT_NEAR(logo->height(), c.shownHeight, 1e-9);
        EXPECT_TRUE(logo->smoothing());
        EXPECT_EQ(button->numChildren(), 1);
        button->removeFromParent();
    }
}

TEST_F(PromoButtonTest, AFailedLogoKeepsTheEmbeddedPicture) {
    deliverConfig(
        Value{R{{"mgLink", "https://mini.example/"}, {"mgLogo", server.url("/none.png")}}});
    auto button = place<MiniGame>();
    const auto embedded = button->content();
    ASSERT_NE(embedded, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(button->content(), embedded);
}

struct DeviceCase {
    const char* name;
    bool iOS;
    bool amazon;
    bool shows;
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortcutDeviceTest : public PromoButtonTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(ShortcutDeviceTest, ShowsOnlyWhereAShortcutCanBeMade) {
    const auto& c = GetParam();
    GameInfo::isiOS = c.iOS;
    host.answers["QUORREL_IS_AMAZON"] = Value{c.amazon};
    auto button = place<ShortcutButton>();
    EXPECT_EQ(button->visible(), c.shows);
    EXPECT_EQ(tracked("ushortcut_init").size(), c.shows ? 1u : 0u);
    EXPECT_EQ(button->content() != nullptr, c.shows);
    if (c.iOS) {
        EXPECT_TRUE(callsOf("QUORREL_IS_AMAZON").empty()) << "iOS never asks the host";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShortcutDeviceTest,
                         ::testing::Values(DeviceCase{"iOS", true, false, false},
                                           DeviceCase{"Amazon", false, true, false},
                                           DeviceCase{"Android", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromoButtonTest, WithoutAHostTheShortcutButtonNeverShows) {
    runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
    resetBridge(std::make_shared<RuntimeBridgeClock>());
    auto button = place<ShortcutButton>();
    wait(500);
    EXPECT_FALSE(button->visible());
}

TEST_F(PromoButtonTest, ConfirmingAtOnceCreatesTheShortcutWithTheEmbeddedIcon) {
    auto button = place<ShortcutButton>();
    ASSERT_TRUE(button->visible());
    clickOn(*button);
    auto alert = button->alert();
    ASSERT_NE(alert, nullptr);
    ASSERT_NE(PropertyManager::getProperty(ShortcutAlert::POPUP_KEY), nullptr);
    EXPECT_EQ(bannerCalls(), std::vector<bool>{false}) << "banner hidden while open";
    auto* drawing = alert->drawing()->asContainer();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->getChildByName("close_mc"), nullptr) << "no close button at first";

    wait(500);
    auto ok = drawing->getChildByName("ok_mc");
    ASSERT_NE(ok, nullptr);
    clickOn(*ok);
    EXPECT_EQ(bannerCalls(), (std::vector<bool>{false, true}));
    EXPECT_EQ(PropertyManager::getProperty(ShortcutAlert::POPUP_KEY), nullptr);
    const auto shortcuts = callsOf("QUORREL_UTIL_CREATE_SHORTCUT");
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_EQ(shortcuts[0].payload["name"].asText(), "Free Games");
    EXPECT_EQ(shortcuts[0].payload["url"].asText(), "https://portal.example/");
    const Value embedded = render::EmbeddedBytes::current().bytes(ShortcutButton::ICON);
    ASSERT_FALSE(embedded.asBytes().empty());
    EXPECT_EQ(shortcuts[0].payload["icon"], embedded);
    ASSERT_EQ(tracked("ushortcut_click").size(), 1u);
    EXPECT_EQ(tracked("ushortcut_click")[0]["data"]["name"].asText(), "Free Games");

    wait(1500);
    EXPECT_EQ(drawing->getChildByName("close_mc"), nullptr) << "the close button never came";
}

TEST_F(PromoButtonTest, TheCloseButtonFadesInAfterASecondAndClosesWithoutAShortcut) {
    deliverConfig(Value{R{{"scIcon", Value::Bytes{9, 8, 7}}, {"scName", "Games"}}});
    auto button = place<ShortcutButton>();
    clickOn(*button);
    auto* drawing = button->alert()->drawing()->asContainer();
    wait(1000);
    auto close = drawing->getChildByName("close_mc");
    ASSERT_NE(close, nullptr);
    EXPECT_LT(close->alpha(), 0.2);
    wait(700);
    EXPECT_DOUBLE_EQ(close->alpha(), 1);
    clickOn(*close);
    EXPECT_EQ(bannerCalls(), (std::vector<bool>{false, true}));
    EXPECT_EQ(PropertyManager::getProperty(ShortcutAlert::POPUP_KEY), nullptr);
    EXPECT_TRUE(callsOf("QUORREL_UTIL_CREATE_SHORTCUT").empty());

    // A new popup on the next click; confirming sends the configured icon.
    clickOn(*button);
    clickOn(*button->alert()->drawing()->asContainer()->getChildByName("ok_mc"));
    const auto shortcuts = callsOf("QUORREL_UTIL_CREATE_SHORTCUT");
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_EQ(shortcuts[0].payload["icon"], Value(Value::Bytes{9, 8, 7}));
    EXPECT_EQ(shortcuts[0].payload["name"].asText(), "Games");
}

TEST_F(PromoButtonTest, DebugRunsShowOnlyThePlaceholder) {
    GameInfo::resetForTests();
    GameInfo::init(stage, 1024, 768, true);
    deliverConfig(Value{R{{"mgLink", "https://mini.example/"}}});
    auto mini = place<MiniGame>();
    auto shortcut = place<ShortcutButton>();
    for (const auto* b :
         {static_cast<PromoButton*>(mini.get()), static_cast<PromoButton*>(shortcut.get())}) {
        EXPECT_TRUE(b->visible());
        EXPECT_EQ(b->content(), nullptr);
        EXPECT_DOUBLE_EQ(b->getBounds(b).width, 60);
    }
    EXPECT_TRUE(tracked("umg_init").empty());
    EXPECT_TRUE(tracked("ushortcut_init").empty());
}

}  // namespace
}  // namespace fp::test
