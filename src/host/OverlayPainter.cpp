#include "host/OverlayPainter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "host/HostFramework.hpp"

namespace fp::host {

namespace {

void roundedRect(cairo_t* cr, const OverlayRect& r, double radius) {
    radius = std::min({radius, r.width / 2, r.height / 2});
    const double right = r.x + r.width, bottom = r.y + r.height;
    cairo_new_sub_path(cr);
    cairo_arc(cr, right - radius, r.y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, right - radius, bottom - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, r.x + radius, bottom - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A centred paragraph in bold, wrapped at `maxWidth` pixels.
void layoutText(cairo_t* cr, PangoLayout* layout, const std::string& text, double fontPx,
                double maxWidth) {
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    pango_font_description_set_absolute_size(font, fontPx * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(maxWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_cairo_update_layout(cr, layout);
}

double fontSizeFor(int width, int height) {
    return std::clamp(std::min(width, height) / 22.0, 14.0, 48.0);
}

}  // namespace

void OverlayPainter::draw(cairo_t* cr, int width, int height, HostFramework& host, double nowMs) {
    if (host.ads().bannerVisible()) drawBanner(cr, width, height);
    if (const auto& card = host.ads().card()) {
        drawAdCard(cr, width, height,
                   card->kind == AdKind::EmbeddedUI ? "Ad: thanks for watching!" : "Ad");
    }
    if (auto toast = host.toasts().current(nowMs)) drawToast(cr, width, height, toast->text);
}

void OverlayPainter::drawToast(cairo_t* cr, int width, int height, const std::string& text) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    const double fontPx = fontSizeFor(width, height);
    const double padding = fontPx * 0.8;
    const double maxText = width * 0.8 - 2 * padding;

    PangoLayout* layout = pango_cairo_create_layout(cr);
    layoutText(cr, layout, text, fontPx, maxText);
    // The layout is as wide as its wrap width; the card hugs the lines instead.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    const double contentW = std::min<double>(logical.width, maxText);
    const double textH = logical.height;

    OverlayRect card{(width - contentW) / 2 - padding, height * 0.82 - textH - padding,
                     contentW + 2 * padding, textH + 2 * padding};
    roundedRect(cr, card, fontPx * 0.9);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.16, 0.88);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, (width - maxText) / 2, card.y + padding);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

OverlayRect OverlayPainter::adCardRect(int width, int height) {
    return {width * 0.2, height * 0.2, width * 0.6, height * 0.6};
}

OverlayRect OverlayPainter::closeButtonRect(int width, int height) {
    auto card = adCardRect(width, height);
    double side = std::max(44.0, std::min(width, height) * 0.09);
    return {card.x + card.width - side * 1.2, card.y + side * 0.2, side, side};
}

OverlayRect OverlayPainter::bannerRect(int width, int height) {
    double h = std::max(40.0, height * 0.09);
    return {0, height - h, static_cast<double>(width), h};
}

void OverlayPainter::drawAdCard(cairo_t* cr, int width, int height, const std::string& label) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_paint(cr);

    auto card = adCardRect(width, height);
    roundedRect(cr, card, card.height * 0.08);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    const double fontPx = fontSizeFor(width, height) * 1.3;
    layoutText(cr, layout, label, fontPx, card.width * 0.8);
    int textW = 0, textH = 0;
    pango_layout_get_pixel_size(layout, &textW, &textH);
    cairo_move_to(cr, card.x + card.width * 0.1, card.y + (card.height - textH) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);

    auto close = closeButtonRect(width, height);
    const double cx = close.x + close.width / 2, cy = close.y + close.height / 2;
    const double r = close.width / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, std::max(3.0, r * 0.2));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.45, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.45);
    cairo_move_to(cr, cx + r * 0.45, cy - r * 0.45);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void OverlayPainter::drawBanner(cairo_t* cr, int width, int height) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    auto banner = bannerRect(width, height);
    cairo_rectangle(cr, banner.x, banner.y, banner.width, banner.height);
    cairo_set_source_rgb(cr, 0.25, 0.55, 0.95);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    layoutText(cr, layout, "Banner ad", banner.height * 0.45, banner.width);
    int textW = 0, textH = 0;
    pango_layout_get_pixel_size(layout, &textW, &textH);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 0, banner.y + (banner.height - textH) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

bool OverlayPainter::pressClose(HostFramework& host, double x, double y, int width, int height) {
    if (!host.ads().card() || !closeButtonRect(width, height).contains(x, y)) return false;
    host.ads().close();
    return true;
}

}  // namespace fp::host
