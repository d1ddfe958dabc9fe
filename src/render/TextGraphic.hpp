#pragma once
// A line or paragraph of text on the display list, drawn with pango in "DejaVu Sans": its
// top-left corner at the object's origin, wrapped at wrapWidth() units when that is above
// zero, each line centred within that width when centred() is set. Not interactive.

#include <cstdint>
#include <string>

#include "render/Drawable.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

class TextGraphic : public runtime::DisplayObject, public Drawable {
public:
    explicit TextGraphic(std::string text = {}, double size = 32, std::uint32_t rgb = 0x2B2D42);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setSize(double size);          // font size in units; below 1 is ignored
    void setColour(std::uint32_t rgb);  // 0xRRGGBB
    void setBold(bool bold);
    void setWrapWidth(double width);  // 0: one line per line of text
    void setCentred(bool centred);

    runtime::Rect contentBounds() const override;
    std::string_view kindName() const override { return "TextField"; }
    std::optional<std::string> drawnText() const override { return text_; }
    void draw(cairo_t* cr, ArtCache& cache, double alpha) const override;
    bool paintedAt(runtime::Point local, ArtCache& cache) const override;

private:
    void layOut(cairo_t* cr, void* layout) const;
    void measure();

    std::string text_;
    double size_;
    std::uint32_t rgb_;
    bool bold_ = true;
    double wrapWidth_ = 0;
    bool centred_ = false;
    double width_ = 0;
    double height_ = 0;
};

// Makes TextGraphics for code that only sees render/api.
class TextGraphicMaker final : public TextMaker {
public:
    std::shared_ptr<runtime::DisplayObject> make(std::string text,
                                                 const TextStyle& style) const override;
};

}  // namespace fp::render
