#include "render/TextGraphic.hpp"

#include <pango/pangocairo.h>

#include <cmath>

namespace fp::render {

namespace {

// Pango works in its own units; text is laid out at a fixed size and scaled, so it looks
// the same at every stage stretch.
constexpr double kLayoutSize = 100;

}  // namespace

std::shared_ptr<runtime::DisplayObject> TextGraphicMaker::make(std::string text,
                                                               const TextStyle& style) const {
    auto graphic = std::make_shared<TextGraphic>(std::move(text), style.size, style.rgb);
    graphic->setBold(style.bold);
    graphic->setWrapWidth(style.wrapWidth);
    graphic->setCentred(style.centred);
    return graphic;
}

TextGraphic::TextGraphic(std::string text, double size, std::uint32_t rgb)
    : text_(std::move(text)), size_(size >= 1 ? size : 32), rgb_(rgb & 0xFFFFFF) {
    measure();
}

void TextGraphic::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    measure();
}

void TextGraphic::setSize(double size) {
    if (!std::isfinite(size) || size < 1 || size == size_) return;
    size_ = size;
    measure();
}

void TextGraphic::setColour(std::uint32_t rgb) {
    if ((rgb & 0xFFFFFF) == rgb_) return;
    rgb_ = rgb & 0xFFFFFF;
    markChanged();
}

void TextGraphic::setBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    measure();
}

void TextGraphic::setWrapWidth(double width) {
    if (!std::isfinite(width) || width < 0 || width == wrapWidth_) return;
    wrapWidth_ = width;
    measure();
}

void TextGraphic::setCentred(bool centred) {
    if (centred == centred_) return;
    centred_ = centred;
    measure();
}

void TextGraphic::layOut(cairo_t*, void* handle) const {
    auto* layout = static_cast<PangoLayout*>(handle);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "DejaVu Sans");
    pango_font_description_set_weight(font, bold_ ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, kLayoutSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    double scale = kLayoutSize / size_;
    if (wrapWidth_ > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth_ * scale * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, centred_ ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout, text_.data(), static_cast<int>(text_.size()));
}

void TextGraphic::measure() {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    layOut(cr, layout);
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    double scale = size_ / kLayoutSize;
    width_ = wrapWidth_ > 0 ? wrapWidth_ : w * scale / PANGO_SCALE;
    height_ = text_.empty() ? 0 : h * scale / PANGO_SCALE;
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    markChanged();
}

runtime::Rect TextGraphic::contentBounds() const {
    if (text_.empty()) return {};
    return {0, 0, width_, height_};
}

void TextGraphic::draw(cairo_t* cr, ArtCache&, double alpha) const {
    if (text_.empty() || !(alpha > 0)) return;
    cairo_save(cr);
    double scale = size_ / kLayoutSize;
    cairo_scale(cr, scale, scale);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    layOut(cr, layout);
    cairo_set_source_rgba(cr, ((rgb_ >> 16) & 0xFF) / 255.0, ((rgb_ >> 8) & 0xFF) / 255.0,
                          (rgb_ & 0xFF) / 255.0, alpha);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

bool TextGraphic::paintedAt(runtime::Point local, ArtCache&) const {
    return contentBounds().contains(local);  // the text's box, so gaps between letters count
}

}  // namespace fp::render
