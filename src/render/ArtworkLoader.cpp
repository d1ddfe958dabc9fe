#include "render/ArtworkLoader.hpp"

#include <cstring>

#include "render/ArtGraphic.hpp"
#include "render/MemberCheck.hpp"
#include "render/ProgressGraphic.hpp"
#include "render/RevealGraphic.hpp"
#include "render/SymbolInstaller.hpp"
#include "render/TextGraphic.hpp"

namespace fp::render {

namespace {

std::shared_ptr<runtime::BitmapData> bitmapOf(const Image& picture) {
    auto data = std::make_shared<runtime::BitmapData>(picture.width(), picture.height(), 0u);
    if (data->empty()) return data;
    cairo_surface_flush(picture.surface());
    const unsigned char* src = cairo_image_surface_get_data(picture.surface());
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(data->pixels().data() + static_cast<size_t>(y) * picture.width(),
                    src + static_cast<size_t>(y) * picture.stride(),
                    static_cast<size_t>(picture.width()) * 4);
    }
    data->touch();
    return data;
}

// The cairo and librsvg drawings of a library.
class CairoDrawingMaker final : public DrawingMaker {
public:
    explicit CairoDrawingMaker(std::shared_ptr<const ArtworkLibrary> library)
        : library_(std::move(library)) {}

    Build art(const std::string& path) const override {
        return [art = library_->art(path)] { return std::make_shared<ArtGraphic>(art); };
    }
    Build reveal(const SymbolSpec& s) const override {
        return [art = library_->art(s.art), name = s.name, library = library_] {
            return std::make_shared<RevealGraphic>(art, library->strokes(name));
        };
    }
    Build progress(const SymbolSpec& s) const override {
        return [fill = library_->art(s.art),
                back = s.back.empty() ? nullptr : library_->art(s.back)] {
            return std::make_shared<ProgressGraphic>(fill, back);
        };
    }
    std::shared_ptr<runtime::BitmapData> picture(const SymbolSpec& s) const override {
        return bitmapOf(*library_->picture(s.name));
    }
    std::shared_ptr<const TextMaker> textMaker() const override {
        return std::make_shared<TextGraphicMaker>();
    }

private:
    std::shared_ptr<const ArtworkLibrary> library_;
};

}  // namespace

std::shared_ptr<const ArtworkLibrary> ArtworkLoader::load(const std::filesystem::path& assetsDir,
                                                          ArtReading reading) {
    return checkAndInstall(ArtworkLibrary::load(assetsDir, reading));
}

std::shared_ptr<const ArtworkLibrary> ArtworkLoader::checkAndInstall(
    std::shared_ptr<const ArtworkLibrary> library) {
    checkRequiredMembers(*library, runtime::SymbolRegistry::instance());
    install(library);
    return library;
}

void ArtworkLoader::check(const std::filesystem::path& assetsDir) {
    checkRequiredMembers(*ArtworkLibrary::load(assetsDir), runtime::SymbolRegistry::instance());
}

void ArtworkLoader::install(std::shared_ptr<const ArtworkLibrary> library) {
    if (!library) return;
    auto maker = std::make_shared<CairoDrawingMaker>(library);
    SymbolInstaller::install(std::move(library), std::move(maker));
}

std::shared_ptr<runtime::DisplayObject> ArtworkLoader::instantiate(std::string_view name) {
    return SymbolInstaller::instantiate(name);
}

}  // namespace fp::render
