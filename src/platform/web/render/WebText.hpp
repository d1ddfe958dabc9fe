#pragma once
// Text made in code, in the browser: a line or paragraph in the page's "DejaVu Sans", its
// top-left corner at the object's origin, laid out as the desktop's text graphic (measured
// by the page once, when made). Not interactive. WebTextMaker makes it for code that only
// sees render/api.

#include <string>

#include "render/api/TextMaker.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::platform::web {

class WebText final : public runtime::DisplayObject {
public:
    WebText(std::string text, const fp::render::TextStyle& style);

    const std::string& text() const { return text_; }
    const fp::render::TextStyle& style() const { return style_; }

    runtime::Rect contentBounds() const override { return {0, 0, width_, height_}; }
    std::string_view kindName() const override { return "TextField"; }
    std::optional<std::string> drawnText() const override { return text_; }

private:
    std::string text_;
    fp::render::TextStyle style_;
    double width_ = 0, height_ = 0;
};

class WebTextMaker final : public fp::render::TextMaker {
public:
    std::shared_ptr<runtime::DisplayObject> make(std::string text,
                                                 const fp::render::TextStyle& style) const override {
        return std::make_shared<WebText>(std::move(text), style);
    }
};

}  // namespace fp::platform::web
