#pragma once
// The browser's drawings of a library's symbols (render/SymbolInstaller.hpp): SVG art as
// WebArt over the page's decoded drawings of `assets`/art/, pictures rasterised from them
// at their symbols' sizes, reveals and progress bars as WebReveal and WebProgress, text as
// WebText.

#include <filesystem>

#include "render/SymbolInstaller.hpp"

namespace fp::platform::web {

class WebDrawingMaker final : public fp::render::DrawingMaker {
public:
    explicit WebDrawingMaker(std::filesystem::path assets) : art_(std::move(assets) / "art") {}

    Build art(const std::string& path) const override;
    Build reveal(const fp::render::SymbolSpec& symbol) const override;
    Build progress(const fp::render::SymbolSpec& symbol) const override;
    std::shared_ptr<runtime::BitmapData> picture(const fp::render::SymbolSpec& symbol) const override;
    std::shared_ptr<const fp::render::TextMaker> textMaker() const override;

private:
    std::filesystem::path art_;
};

}  // namespace fp::platform::web
