#include <gtest/gtest.h>

#include "gamekit/modules/ad/GameAdData.hpp"
#include "gamekit/modules/ad/IconAd.hpp"
#include "gamekit/modules/ad/ImageAd200x120.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/utils/ClickSoundProperty.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/MouseEvent.hpp"
#include "support/PromoFixture.hpp"

namespace fp::test {
namespace {

using runtime::Value;
using Mode = LocalHttpServer::Mode;

class ImageSlotTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        for (int i = 1; i <= 3; ++i) {
            server.route("/i" + std::to_string(i) + ".png", {png(20 + i, 20 + i), "image/png"});
            server.route("/w" + std::to_string(i) + ".png", {png(200, 120), "image/png"});
        }
    }

    std::string game(int n, bool icon = true) {
        const std::string id = std::to_string(n);
        std::string g = R"({"url":"https://game)" + id + R"(.example/","200x120":")" +
                        server.url("/w" + id + ".png") + "\"";
        if (icon) g += R"(,"icon":")" + server.url("/i" + id + ".png") + "\"";
        return g + "}";
    }
    void serveCatalogue(const std::string& games) {
        server.route("/catalogue", {R"({"games":[)" + games + "]}", "application/json"});
    }
    void configure() { deliverConfig(Value{Value::Record{{"adData", server.url("/catalogue")}}}); }
    template <class Slot>
    std::shared_ptr<Slot> place(double x = 200, double y = 200) {
        auto slot = std::make_shared<Slot>();
        slot->setPosition(x, y);
        stage->addChild(slot);
        return slot;
    }
    static std::shared_ptr<runtime::Bitmap> picture(const ImageAdBase& slot) {
        return std::dynamic_pointer_cast<runtime::Bitmap>(slot.content());
    }
    void click(const ImageAdBase& slot) {
        press(slot.x(), slot.y());
        release(slot.x(), slot.y());
    }
};

TEST_F(ImageSlotTest, FourSlotsReceiveTheGamesInTurnWithTheirPictures) {
    serveCatalogue(game(1) + "," + game(2) + "," + game(3));
    configure();
    std::vector<std::shared_ptr<IconAd>> slots;
    for (int i = 0; i < 4; ++i) slots.push_back(place<IconAd>(100 + 150 * i, 300));
    for (const auto& s : slots) EXPECT_FALSE(s->visible()) << "a slot starts invisible";
    runtime::Ticker::instance().step();
    for (const auto& s : slots) EXPECT_TRUE(s->visible()) << "visible on the next frame";
    ASSERT_TRUE(tickUntil([&] {
        for (const auto& s : slots)
            if (!picture(*s)) return false;
        return true;
    }));
    const int sizes[] = {21, 22, 23, 21};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i % 3 + 1);
        EXPECT_EQ(slots[i]->currentGame()["url"].asText(), "https://game" + n + ".example/");
        auto bitmap = picture(*slots[i]);
        EXPECT_EQ(bitmap->bitmapData()->width(), sizes[i]) << "slot " << i << " shows game " << n;
        EXPECT_DOUBLE_EQ(bitmap->width(), 60);
        EXPECT_DOUBLE_EQ(bitmap->height(), 60);
        EXPECT_DOUBLE_EQ(bitmap->x(), -30) << "centred on the slot";
        EXPECT_TRUE(bitmap->smoothing());
        EXPECT_EQ(slots[i]->border(), nullptr) << "icons have no frame";
    }
    EXPECT_EQ(tracked("uad_init").size(), 4u);
    EXPECT_TRUE(tracked("uad_init")[0]["toOrvel"].asBoolean());
    EXPECT_EQ(server.count("/catalogue"), 1);

    int clickSounds = 0, breathes = 0;
    for (const auto& b : PropertyManager::getProperties(slots[0])) {
        clickSounds += std::dynamic_pointer_cast<ClickSoundProperty>(b) != nullptr;
        breathes += std::dynamic_pointer_cast<BreatheProperty>(b) != nullptr;
    }
    EXPECT_EQ(clickSounds, 1);
    EXPECT_EQ(breathes, 1);
}

TEST_F(ImageSlotTest, AGameWithoutTheSlotsKeyIsPassedOverOnce) {
    serveCatalogue(game(1, false) + "," + game(2) + "," + game(3, false) + "," + game(4, false));
    configure();
    auto first = place<IconAd>(200, 200);
    auto second = place<IconAd>(400, 200);
    ASSERT_TRUE(tickUntil([&] { return picture(*first) != nullptr; }));
    settle();
    EXPECT_EQ(first->currentGame()["url"].asText(), "https://game2.example/");
    // Games 3 and 4 both lack an icon: nothing shows (so nothing there to hit), yet a click
    // opens game 4.
    EXPECT_EQ(second->currentGame()["url"].asText(), "https://game4.example/");
    EXPECT_EQ(picture(*second), nullptr);
    runtime::MouseEvent clickEvent(runtime::MouseEvent::CLICK, second->x(), second->y());
    second->dispatchEvent(clickEvent);
    EXPECT_EQ(links->urls, std::vector<std::string>{"https://game4.example/"});
}

TEST_F(ImageSlotTest, ASlotAddedBeforeTheConfigurationWaitsForItThenForTheCatalogue) {
    serveCatalogue(game(1));
    auto slot = place<ImageAd200x120>();
    tickUntil([] { return false; }, 60);
    EXPECT_TRUE(slot->visible());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(tracked("uad_init").size(), 1u);
    configure();
    ASSERT_TRUE(tickUntil([&] { return picture(*slot) != nullptr; }));
    EXPECT_EQ(slot->currentGame()["url"].asText(), "https://game1.example/");
}

TEST_F(ImageSlotTest, ASlotThatLeftTheScreenNoLongerWaitsForTheCatalogue) {
    // Level selection makes a new slot on every visit; before the catalogue comes, none of
    // the gone ones may stay among the catalogue's listeners.
    auto& catalogue = GameAdData::instance();
    const std::size_t before = catalogue.listenerRecords(GameAdData::COMPLETE);
    std::weak_ptr<IconAd> last;
    for (int visit = 0; visit < 20; ++visit) {
        auto slot = place<IconAd>();
        tickUntil([] { return false; }, 2);
        ASSERT_EQ(catalogue.listenerRecords(GameAdData::COMPLETE), before + 1) << visit;
        slot->removeFromParent();
        EXPECT_EQ(catalogue.listenerRecords(GameAdData::COMPLETE), before);
        last = slot;
    }
    EXPECT_TRUE(last.expired());
}

TEST_F(ImageSlotTest, AFramedSlotAtDpiFactorTwoShowsADoubledPictureInAGreyFrame) {
    GameInfo::dpiScaleFactor = 2;
    serveCatalogue(game(1));
    configure();
    auto slot = place<ImageAd200x120>();
    ASSERT_TRUE(tickUntil([&] { return picture(*slot) != nullptr; }));
    auto bitmap = picture(*slot);
    EXPECT_DOUBLE_EQ(bitmap->width(), 400);
    EXPECT_DOUBLE_EQ(bitmap->height(), 240);
    ASSERT_NE(slot->border(), nullptr);
    EXPECT_DOUBLE_EQ(slot->border()->width(), 406);
    EXPECT_DOUBLE_EQ(slot->border()->height(), 246);
    EXPECT_EQ(slot->getChildIndex(slot->border().get()), 0) << "the frame lies beneath";
    const auto b = slot->border()->getBounds(slot.get());
    EXPECT_DOUBLE_EQ(b.x, -203);
    EXPECT_DOUBLE_EQ(b.y, -123);
}

TEST_F(ImageSlotTest, InDebugRunsASlotShowsItsPlaceholderAndSendsNothing) {
    GameInfo::resetForTests();
    GameInfo::init(stage, 1024, 768, true);
    serveCatalogue(game(1));
    configure();
    auto slot = place<ImageAd200x120>();
    EXPECT_FALSE(slot->graphics().commands().empty()) << "the grey placeholder is drawn";
    const auto b = slot->getBounds(slot.get());
    EXPECT_DOUBLE_EQ(b.width, 200);
    EXPECT_DOUBLE_EQ(b.x, -100);
    tickUntil([] { return false; }, 60);
    EXPECT_TRUE(slot->visible());
    EXPECT_TRUE(tracked("uad_init").empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ImageSlotTest, AClickReportsAndOpensTheLinkAndAnIconMovesOn) {
    serveCatalogue(game(1) + "," + game(2));
    configure();
    auto icon = place<IconAd>(300, 300);
    ASSERT_TRUE(tickUntil([&] { return picture(*icon) != nullptr; }));
    const auto shown = picture(*icon);
    click(*icon);
    ASSERT_EQ(tracked("uad_click").size(), 1u);
    const Value data = tracked("uad_click")[0]["data"];
    EXPECT_EQ(data["url"].asText(), "https://game1.example/");
    EXPECT_EQ(data["w"].asNumber(), 60);
    EXPECT_EQ(data["h"].asNumber(), 60);
    EXPECT_TRUE(tracked("uad_click")[0]["toOrvel"].asBoolean());
    EXPECT_EQ(links->urls, std::vector<std::string>{"https://game1.example/"});
    // The old icon stays until the next one arrives; a click meanwhile opens the next game.
    EXPECT_EQ(icon->currentGame()["url"].asText(), "https://game2.example/");
    EXPECT_EQ(picture(*icon), shown);
    ASSERT_TRUE(tickUntil([&] { return picture(*icon) != shown; }));
    EXPECT_EQ(picture(*icon)->bitmapData()->width(), 22);
    EXPECT_EQ(icon->numChildren(), 1) << "the previous picture is gone";
}

TEST_F(ImageSlotTest, APictureTooLargeOrNotAPictureLeavesTheSlotEmpty) {
    // A valid PNG header declaring 100000 x 100000 pixels, then nothing decodable.
    std::string huge = png(4, 4);
    huge[16] = 0, huge[17] = 1, huge[18] = static_cast<char>(0x86),
    huge[19] = static_cast<char>(0xA0);
    server.route("/huge.png", {huge, "image/png"});
    server.route("/page.png", {"<html></html>", "text/html"});
    server.route("/endless.png", {"", "image/png", 200, Mode::Endless});
    serveCatalogue(R"({"url":"https://a.example/","icon":")" + server.url("/huge.png") +
                   R"("},{"url":"https://b.example/","icon":")" + server.url("/page.png") +
                   R"("},{"url":"https://c.example/","icon":")" + server.url("/endless.png") +
                   R"("})");
    configure();
    std::vector<std::shared_ptr<IconAd>> slots;
    for (int i = 0; i < 3; ++i) slots.push_back(place<IconAd>(100 + 200 * i, 300));
    ASSERT_TRUE(tickUntil([&] { return server.requests().size() >= 4; }));
    ASSERT_TRUE(settle(4000));
    for (const auto& s : slots) {
        EXPECT_EQ(s->content(), nullptr) << s->currentGame()["url"].asText();
        EXPECT_TRUE(s->visible());
    }
}

TEST_F(ImageSlotTest, LeavingTheScreenWhileAPictureLoadsIsSafe) {
    server.route("/slow.png", {"", "image/png", 200, Mode::Stall});
    FetchLimits quick;
    quick.lowSpeedSeconds = 1;
    quick.transferTimeoutMs = 1500;
    WebFetcher::instance().setLimits(quick);
    serveCatalogue(R"({"url":"https://a.example/","icon":")" + server.url("/slow.png") + "\"}");
    configure();
    auto slot = place<IconAd>();
    std::weak_ptr<IconAd> gone = slot;
    ASSERT_TRUE(tickUntil([&] { return server.count("/slow.png") == 1; }));
    stage->removeChild(slot);
    PropertyManager::removeProperty(std::static_pointer_cast<runtime::InteractiveObject>(slot));
    slot.reset();
    EXPECT_TRUE(gone.expired()) << "a loading picture keeps no slot alive";
    EXPECT_TRUE(settle(4000));
}

}  // namespace
}  // namespace fp::test
