#pragma once
// Making a display object that draws a line or paragraph of text, for game and kit code that
// builds its own controls. Header-only, with no drawing library in sight; the artwork loader
// installs the renderer's maker. Until then a plain stand-in carries the text (and a rough
// size) but draws nothing. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/DisplayObject.hpp"
#include "runtime/ServiceSlot.hpp"

namespace fp::render {

struct TextStyle {
    double size = 32;              // font size in units
    std::uint32_t rgb = 0x2B2D42;  // 0xRRGGBB
    bool bold = true;
    double wrapWidth = 0;  // above 0: wrapped at this width
    bool centred = false;  // each line centred within wrapWidth
};

class UndrawnTextMaker;

class TextMaker : public runtime::ServiceSlot<TextMaker, const TextMaker> {
public:
    // Until the artwork loader installs the renderer's: text carried but not drawn.
    using Fallback = UndrawnTextMaker;

    virtual ~TextMaker() = default;

    // A new object drawing `text` with its top-left corner at its origin. Never throws.
    virtual std::shared_ptr<runtime::DisplayObject> make(std::string text,
                                                         const TextStyle& style) const = 0;
};

// Text that is carried but not drawn; its bounds guess 0.6 of the size per character.
class UndrawnText final : public runtime::DisplayObject {
public:
    UndrawnText(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}
    std::optional<std::string> drawnText() const override { return text_; }
    runtime::Rect contentBounds() const override {
        const double w = static_cast<double>(text_.size()) * style_.size * 0.6;
        return {0, 0, style_.wrapWidth > 0 ? style_.wrapWidth : w, style_.size * 1.2};
    }

private:
    std::string text_;
    TextStyle style_;
};

class UndrawnTextMaker final : public TextMaker {
public:
    std::shared_ptr<runtime::DisplayObject> make(std::string text,
                                                 const TextStyle& style) const override {
        return std::make_shared<UndrawnText>(std::move(text), style);
    }
};

}  // namespace fp::render
