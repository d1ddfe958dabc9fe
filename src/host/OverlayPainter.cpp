#include "host/OverlayPainter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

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

// A laid-out paragraph across `box`, centred in its height, in the current colour.
void showInBox(cairo_t* cr, PangoLayout* layout, const std::string& text, double fontPx,
               const OverlayRect& box) {
    layoutText(cr, layout, text, fontPx, box.width);
    int textW = 0, textH = 0;
    pango_layout_get_pixel_size(layout, &textW, &textH);
    cairo_move_to(cr, box.x, box.y + (box.height - textH) / 2);
    pango_cairo_show_layout(cr, layout);
}

}  // namespace

bool OverlayPainter::shows(HostFramework& host, double nowMs, bool withAds) {
    return showsBesidesToast(host, nowMs, withAds) || host.toasts().current(nowMs).has_value();
}

bool OverlayPainter::showsBesidesToast(HostFramework& host, double, bool withAds) {
    const bool ads = withAds && (host.ads().bannerVisible() || host.ads().card().has_value());
    return ads || host.alerts().current() || host.storeLogoVisible();
}

void OverlayPainter::draw(cairo_t* cr, int width, int height, HostFramework& host, double nowMs,
                          bool withAds) {
    for (const OverlayPiece& piece : pieces(cr, width, height, host, nowMs, withAds))
        drawPiece(cr, width, height, piece, host);
}

namespace {

using Kind = OverlayPiece::Kind;

// What an ad card says: its label, and whether it can be closed yet.
constexpr const char* kClosable = "\n[x]";

std::string alertLook(const Alert& alert) {
    return alert.title + '\n' + alert.message + '\n' + alert.yesLabel + '\n' +
           alert.noLabel.value_or("");
}

}  // namespace

std::vector<OverlayPiece> OverlayPainter::pieces(cairo_t* measure, int width, int height,
                                                 HostFramework& host, double nowMs, bool withAds) {
    std::vector<OverlayPiece> shown;
    const OverlayRect screen{0, 0, double(width), double(height)};
    if (withAds && host.ads().bannerVisible())
        shown.push_back({Kind::Banner, bannerRect(width, height), ""});
    if (host.storeLogoVisible())
        shown.push_back({Kind::StoreLogo, storeLogoRect(width, height), ""});
    if (const auto& card = withAds ? host.ads().card() : std::nullopt) {
        shown.push_back({Kind::Dim, screen, ""});
        std::string look = OverlayLayout::adLabel(*card, nowMs);
        if (card->closable()) look += kClosable;
        shown.push_back({Kind::AdCard, adCardRect(width, height), std::move(look)});
    }
    if (const Alert* alert = host.alerts().current()) {
        shown.push_back({Kind::Dim, screen, ""});
        shown.push_back({Kind::Alert, alertCardRect(width, height), alertLook(*alert)});
    }
    if (auto toast = host.toasts().current(nowMs))
        shown.push_back({Kind::Toast, toastRect(measure, width, height, toast->text), toast->text});
    return shown;
}

void OverlayPainter::drawPiece(cairo_t* cr, int width, int height, const OverlayPiece& piece,
                               HostFramework& host) {
    switch (piece.kind) {
        case Kind::Banner:
            drawBanner(cr, width, height);
            break;
        case Kind::StoreLogo:
            drawStoreLogo(cr, width, height);
            break;
        case Kind::Dim:
            drawDim(cr);
            break;
        case Kind::AdCard: {
            const std::string_view closable(kClosable);
            const bool close = piece.look.ends_with(closable);
            drawAdCard(
                cr, width, height,
                close ? piece.look.substr(0, piece.look.size() - closable.size()) : piece.look,
                close);
            break;
        }
        case Kind::Alert:
            if (const Alert* alert = host.alerts().current()) drawAlert(cr, width, height, *alert);
            break;
        case Kind::Toast:
            drawToast(cr, width, height, piece.look);
            break;
    }
}

void OverlayPainter::drawDim(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// The toast's text laid out, and its card around it.
struct ToastLayout {
    PangoLayout* layout;
    OverlayRect card;
    double fontPx, padding, maxText;
};

ToastLayout layoutToast(cairo_t* cr, int width, int height, const std::string& text) {
    ToastLayout t;
    t.fontPx = OverlayLayout::fontSizeFor(width, height);
    t.padding = t.fontPx * 0.8;
    t.maxText = width * 0.8 - 2 * t.padding;
    t.layout = pango_cairo_create_layout(cr);
    layoutText(cr, t.layout, text, t.fontPx, t.maxText);
    // The layout is as wide as its wrap width; the card hugs the lines instead.
    PangoRectangle logical;
    pango_layout_get_pixel_extents(t.layout, nullptr, &logical);
    const double contentW = std::min<double>(logical.width, t.maxText);
    const double textH = logical.height;
    t.card = {(width - contentW) / 2 - t.padding, height * 0.82 - textH - t.padding,
              contentW + 2 * t.padding, textH + 2 * t.padding};
    return t;
}

}  // namespace

void OverlayPainter::drawToast(cairo_t* cr, int width, int height, const std::string& text) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    ToastLayout t = layoutToast(cr, width, height, text);
    roundedRect(cr, t.card, t.fontPx * 0.9);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.16, 0.88);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, (width - t.maxText) / 2, t.card.y + t.padding);
    pango_cairo_show_layout(cr, t.layout);
    g_object_unref(t.layout);
    cairo_restore(cr);
}

OverlayRect OverlayPainter::toastRect(cairo_t* cr, int width, int height, const std::string& text) {
    if (width <= 0 || height <= 0) return {0, 0, 0, 0};
    ToastLayout t = layoutToast(cr, width, height, text);
    g_object_unref(t.layout);
    return t.card;
}

void OverlayPainter::drawAdCard(cairo_t* cr, int width, int height, const std::string& label,
                                bool closeButton) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);

    auto card = adCardRect(width, height);
    roundedRect(cr, card, card.height * 0.08);
    cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);

    PangoLayout* layout = pango_cairo_create_layout(cr);
    const double fontPx = OverlayLayout::fontSizeFor(width, height) * 1.3;
    showInBox(cr, layout, label, fontPx,
              {card.x + card.width * 0.1, card.y, card.width * 0.8, card.height});
    g_object_unref(layout);
    if (!closeButton) {
        cairo_restore(cr);
        return;
    }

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
    cairo_set_source_rgb(cr, 1, 1, 1);
    showInBox(cr, layout, kBannerText, banner.height * 0.45, banner);
    g_object_unref(layout);
    cairo_restore(cr);
}

void OverlayPainter::drawAlert(cairo_t* cr, int width, int height, const Alert& alert) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);

    auto card = alertCardRect(width, height);
    roundedRect(cr, card, card.height * 0.08);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);

    const double fontPx = OverlayLayout::fontSizeFor(width, height);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    std::string text = alert.title;
    if (!alert.message.empty()) text += (text.empty() ? "" : "\n") + alert.message;
    layoutText(cr, layout, text, fontPx, card.width * 0.85);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
    cairo_move_to(cr, card.x + card.width * 0.075, card.y + fontPx);
    pango_cairo_show_layout(cr, layout);

    const bool two = alert.noLabel.has_value();
    struct Button {
        bool yes;
        const std::string* label;
    };
    for (const Button& b :
         {Button{true, &alert.yesLabel}, Button{false, two ? &*alert.noLabel : nullptr}}) {
        if (!b.label) continue;
        auto r = alertButtonRect(width, height, b.yes, two);
        roundedRect(cr, r, r.height / 2);
        if (b.yes)
            cairo_set_source_rgb(cr, 0.2, 0.6, 0.3);
        else
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        showInBox(cr, layout, *b.label, r.height * 0.45, r);
    }
    g_object_unref(layout);
    cairo_restore(cr);
}

void OverlayPainter::drawStoreLogo(cairo_t* cr, int width, int height) {
    if (width <= 0 || height <= 0) return;
    cairo_save(cr);
    auto r = storeLogoRect(width, height);
    roundedRect(cr, r, r.width * 0.22);
    cairo_set_source_rgb(cr, 0.1, 0.45, 0.95);
    cairo_fill(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    showInBox(cr, layout, kStoreLogoText, r.height * 0.24, r);
    g_object_unref(layout);
    cairo_restore(cr);
}

}  // namespace fp::host
