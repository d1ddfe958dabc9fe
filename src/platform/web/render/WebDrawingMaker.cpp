#include "platform/web/render/WebDrawingMaker.hpp"

#include <cmath>

#include "platform/web/render/WebArt.hpp"
#include "platform/web/render/WebProgressing.hpp"
#include "platform/web/render/WebText.hpp"

namespace fp::platform::web {

using canvas::CanvasDrawing;

fp::render::DrawingMaker::Build WebDrawingMaker::art(const std::string& path) const {
    return [drawing = CanvasDrawing::named((art_ / path).string())] {
        return std::make_shared<WebArt>(drawing);
    };
}

fp::render::DrawingMaker::Build WebDrawingMaker::reveal(const fp::render::SymbolSpec& s) const {
    return [art = CanvasDrawing::named((art_ / s.art).string())] {
        return std::make_shared<WebReveal>(art);
    };
}

fp::render::DrawingMaker::Build WebDrawingMaker::progress(const fp::render::SymbolSpec& s) const {
    return [fill = CanvasDrawing::named((art_ / s.art).string()),
            back = s.back.empty() ? std::nullopt : CanvasDrawing::named((art_ / s.back).string())] {
        return std::make_shared<WebProgress>(fill, back);
    };
}

// As the desktop draws it: at the symbol's size or the drawing's own; clear when the page
// has not decoded the drawing.
std::shared_ptr<runtime::BitmapData> WebDrawingMaker::picture(
    const fp::render::SymbolSpec& s) const {
    const auto drawing = CanvasDrawing::named((art_ / s.art).string());
    const double aw = drawing ? drawing->width() : 0, ah = drawing ? drawing->height() : 0;
    const int w = s.width ? s.width : static_cast<int>(std::ceil(aw));
    const int h = s.height ? s.height : static_cast<int>(std::ceil(ah));
    if (!drawing || !(aw > 0) || !(ah > 0) || w <= 0 || h <= 0)
        return std::make_shared<runtime::BitmapData>(std::max(0, w), std::max(0, h), 0u);
    const canvas::CanvasSurface raster = drawing->rasterise(w / aw, h / ah);
    return std::make_shared<runtime::BitmapData>(raster.readPixels({0, 0, w, h}));
}

std::shared_ptr<const fp::render::TextMaker> WebDrawingMaker::textMaker() const {
    return std::make_shared<WebTextMaker>();
}

}  // namespace fp::platform::web
