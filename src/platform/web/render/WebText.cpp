#include "platform/web/render/WebText.hpp"

#include "platform/web/canvas/CanvasText.hpp"

namespace fp::platform::web {

WebText::WebText(std::string text, const fp::render::TextStyle& style)
    : text_(std::move(text)), style_(style) {
    const canvas::TextSize size = canvas::measureText(text_, style_);
    width_ = size.width;
    height_ = size.height;
}

}  // namespace fp::platform::web
