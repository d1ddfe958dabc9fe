#include "host/OverlayPainter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/HostFramework.hpp"
#include "host/OverlayInput.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::host::OverlayInput;
using fp::host::OverlayPainter;
using fp::runtime::PointerAction;
using fp::runtime::Value;

namespace {

constexpr int W = 1024, H = 768;

struct Canvas {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H), cairo_surface_destroy};
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr{cairo_create(surface.get()),
                                                          cairo_destroy};
    Canvas() {
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
    }
    uint32_t pixel(int x, int y) {
        cairo_surface_flush(surface.get());
        auto* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());
        return *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
    }
    // Counts pixels of a row band that differ from white, and those that are white on dark.
    int changedIn(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += pixel(x, y) != 0xFFFFFFFFu;
        return n;
    }
};

class OverlayPainterTest : public ::testing::Test {
protected:
    void TearDown() override { fp::runtime::GlobalSlots::clear(HostFramework::SLOT_NAME); }
    HostFramework host{simulatedAds()};
    static HostOptions simulatedAds() {
        HostOptions o;
        o.simulatedAds = true;
        return o;
    }
};

TEST_F(OverlayPainterTest, NothingShownDrawsNothing) {
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 0);
    EXPECT_EQ(canvas.changedIn(0, 0, W, H), 0);
}

TEST_F(OverlayPainterTest, ToastIsADarkCardWithLightTextLowOnTheScreen) {
    host.tick(0);
    host.handle("QUORREL_SHOW_INFO",
                Value{}.set("info", "Save Image Successfully").set("delay", 3000));
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 100);
    EXPECT_EQ(canvas.changedIn(0, 0, W, H / 2), 0) << "the upper half stays clear";
    int dark = 0, light = 0;
    for (int y = H / 2; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            uint32_t p = canvas.pixel(x, y);
            int g = (p >> 8) & 0xFF;
            dark += g < 60;
            light += p == 0xFFFFFFFFu ? 0 : g > 200;
        }
    }
    EXPECT_GT(dark, 20000) << "a card of readable size";
    EXPECT_GT(light, 500) << "text on it";

    Canvas later;
    OverlayPainter::draw(later.cr.get(), W, H, host, 3100);
    EXPECT_EQ(later.changedIn(0, 0, W, H), 0) << "gone after its delay";
}

TEST_F(OverlayPainterTest, AdCardClosesFromItsCloseButtonOnly) {
    host.tick(0);
    host.handle("QUORREL_SHOW_EMBED_UI_AD", Value{});
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 10);
    auto card = OverlayPainter::adCardRect(W, H);
    EXPECT_NE(canvas.pixel(int(card.x + card.width / 2), int(card.y + 10)), 0xFFFFFFFFu);

    auto close = OverlayPainter::closeButtonRect(W, H);
    EXPECT_GE(close.width, 44);
    OverlayInput input;
    // Every press, move and release goes to the card while it is up, not to the game.
    for (auto action : {PointerAction::Down, PointerAction::Move, PointerAction::Up})
        EXPECT_TRUE(input.pointer(host, action, card.x + 5, card.y + card.height - 5, W, H));
    EXPECT_TRUE(input.pointer(host, PointerAction::Down, 3, 3, W, H)) << "outside the card too";
    EXPECT_TRUE(input.pointer(host, PointerAction::Up, 3, 3, W, H));
    EXPECT_TRUE(host.ads().card().has_value());
    EXPECT_TRUE(input.pointer(host, PointerAction::Down, close.x + close.width / 2,
                              close.y + close.height / 2, W, H));
    EXPECT_FALSE(host.ads().card().has_value());
    EXPECT_TRUE(input.pointer(host, PointerAction::Up, 3, 3, W, H)) << "the closing press's release";
    EXPECT_FALSE(input.pointer(host, PointerAction::Down, 3, 3, W, H)) << "the game's again";
}

TEST_F(OverlayPainterTest, AlertCardShowsItsButtonsAndAPressOnOneAnswersIt) {
    host.tick(0);
    host.handle("QUORREL_BASE_ALERT", Value{}
                                          .set("title", "Hello")
                                          .set("message", "Ready?")
                                          .set("yesLabel", "Go")
                                          .set("noLabel", "Wait"));
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 10, false);
    auto yes = OverlayPainter::alertButtonRect(W, H, true, true);
    auto no = OverlayPainter::alertButtonRect(W, H, false, true);
    EXPECT_FALSE(yes.contains(no.x + 1, no.y + 1));
    auto green = canvas.pixel(int(yes.x + 4), int(yes.y + yes.height / 2));
    auto grey = canvas.pixel(int(no.x + 4), int(no.y + no.height / 2));
    EXPECT_NE(green, grey);
    EXPECT_GT((green >> 8) & 0xFF, (green >> 16) & 0xFF) << "yes is green";

    OverlayInput input;
    EXPECT_TRUE(input.pointer(host, PointerAction::Down, 3, 3, W, H));
    EXPECT_NE(host.alerts().current(), nullptr) << "a press beside the buttons answers nothing";
    input.pointer(host, PointerAction::Up, 3, 3, W, H);
    input.pointer(host, PointerAction::Down, yes.x + yes.width / 2, yes.y + yes.height / 2, W, H);
    EXPECT_EQ(host.alerts().current(), nullptr);
}

TEST_F(OverlayPainterTest, StoreLogoSitsInACornerUntilHidden) {
    host.tick(0);
    host.handle("QUORREL_SHOW_APP_STORE_LOGO", Value{});
    auto logo = OverlayPainter::storeLogoRect(W, H);
    EXPECT_GT(logo.x, W / 2);
    EXPECT_LT(logo.y, H / 4);
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 10);
    EXPECT_NE(canvas.pixel(int(logo.x + logo.width / 2), int(logo.y + 3)), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.changedIn(0, H / 4, W, H), 0);
    host.handle("QUORREL_HIDE_APP_STORE_LOGO", Value{});
    EXPECT_FALSE(OverlayPainter::shows(host, 10));
}

TEST_F(OverlayPainterTest, BannerSitsAtTheBottom) {
    host.tick(0);
    host.handle("QUORREL_SET_BANNER_AD_VISIBLE", Value{}.set("visible", true));
    Canvas canvas;
    OverlayPainter::draw(canvas.cr.get(), W, H, host, 10);
    EXPECT_NE(canvas.pixel(5, H - 5), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.changedIn(0, 0, W, H / 2), 0);
}

}  // namespace
