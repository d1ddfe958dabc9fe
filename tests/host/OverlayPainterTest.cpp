#include "host/OverlayPainter.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "host/HostFramework.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::host::OverlayPainter;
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
    HostFramework host{HostOptions{}};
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
    EXPECT_FALSE(OverlayPainter::pressClose(host, card.x + 5, card.y + card.height - 5, W, H));
    EXPECT_TRUE(host.ads().card().has_value());
    EXPECT_TRUE(OverlayPainter::pressClose(host, close.x + close.width / 2,
                                           close.y + close.height / 2, W, H));
    EXPECT_FALSE(host.ads().card().has_value());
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
