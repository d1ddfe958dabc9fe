#include "render/ArtworkLibrary.hpp"

#include <algorithm>
#include <cmath>

#include "render/ArtworkError.hpp"
#include "render/ArtworkFile.hpp"
#include "render/Png.hpp"

namespace fp::render {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The picture of an image symbol drawn from its drawing, at the symbol's size or the
// drawing's own; left clear when the drawing is broken.
Image pictureOf(const SvgArt& art, const SymbolSpec& s) {
    const double aw = art.width(), ah = art.height();
    int w = s.width ? s.width : static_cast<int>(std::ceil(aw));
    int h = s.height ? s.height : static_cast<int>(std::ceil(ah));
    Image picture(w, h);
    if (picture.empty() || !(aw > 0) || !(ah > 0)) return picture;
    cairo_t* cr = cairo_create(picture.surface());
    cairo_scale(cr, w / aw, h / ah);
    art.draw(cr);
    cairo_destroy(cr);
    return picture;
}

}  // namespace

std::shared_ptr<ArtworkLibrary> ArtworkLibrary::load(const fs::path& assetsDir,
                                                     ArtReading reading) {
    auto library = std::make_shared<ArtworkLibrary>();
    library->read(assetsDir);
    library->readArt(assetsDir / "art", reading);
    for (auto it = library->art_.rbegin(); it != library->art_.rend(); ++it)
        library->unread_.push_back(it->second);
    return library;
}

bool ArtworkLibrary::readNextArt() const {
    while (!unread_.empty()) {
        std::shared_ptr<SvgArt> art = std::move(unread_.back());
        unread_.pop_back();
        const bool wasParsed = art->parsed();
        art->parse();  // a drawing found broken when it was drawn throws here too
        if (!wasParsed) return true;
    }
    return false;
}

std::shared_ptr<SvgArt> ArtworkLibrary::loadArt(const fs::path& artDir, const std::string& path,
                                                const SymbolSpec& owner, ArtReading reading) {
    auto it = art_.find(path);
    if (it != art_.end()) return it->second;
    if (!endsWith(path, ".svg")) {
        throw ArtworkError(owner.file,
                           "symbol \"" + owner.name + "\": \"" + path + "\" is not an SVG drawing");
    }
    fs::path file = artDir / path;
    std::shared_ptr<SvgArt> art;
    if (reading == ArtReading::AtLoad) {
        art = SvgArt::fromText(ArtworkFile::read(file), file.string());
    } else {
        ArtworkFile::check(file);
        art = SvgArt::deferred(file);
    }
    art_.emplace(path, art);
    return art;
}

void ArtworkLibrary::readArt(const fs::path& artDir, ArtReading reading) {
    for (const SymbolSpec& s : symbols()) {
        eachPlacement(s, [&](const PlacementSpec& p) {
            if (!p.art.empty()) loadArt(artDir, p.art, s, reading);
        });
        switch (s.kind) {
            case SymbolKind::Reveal:
                loadArt(artDir, s.art, s, reading);
                break;
            case SymbolKind::Progress:
                loadArt(artDir, s.art, s, reading);
                if (!s.back.empty()) loadArt(artDir, s.back, s, reading);
                break;
            case SymbolKind::Image: {
                if (endsWith(s.art, ".png")) {
                    fs::path file = artDir / s.art;
                    Image picture;
                    std::string data = ArtworkFile::read(file);
                    picture = decodePng(std::vector<std::uint8_t>(data.begin(), data.end()));
                    if (picture.empty()) throw ArtworkError(file.string(), "is not a readable PNG");
                    pictures_.emplace(s.name, std::move(picture));
                } else {
                    auto art = loadArt(artDir, s.art, s, reading);
                    // Read when needed, a drawing's picture is drawn when first asked for.
                    if (reading == ArtReading::AtLoad) {
                        art->parse();
                        pictures_.emplace(s.name, pictureOf(*art, s));
                    }
                }
                break;
            }
            case SymbolKind::Bytes:
            case SymbolKind::Clip:
            case SymbolKind::Button:
                break;
        }
    }
}

std::shared_ptr<SvgArt> ArtworkLibrary::art(std::string_view path) const {
    auto it = art_.find(path);
    return it == art_.end() ? nullptr : it->second;
}

const Image* ArtworkLibrary::picture(std::string_view symbolName) const {
    if (auto it = pictures_.find(symbolName); it != pictures_.end()) return &it->second;
    const SymbolSpec* s = symbol(symbolName);
    if (!s || s->kind != SymbolKind::Image) return nullptr;
    return &pictures_.emplace(s->name, pictureOf(*art(s->art), *s)).first->second;
}

std::shared_ptr<const BrushStrokes> ArtworkLibrary::strokes(std::string_view symbolName) const {
    if (auto it = strokes_.find(symbolName); it != strokes_.end()) return it->second;
    const SymbolSpec* s = symbol(symbolName);
    if (!s || s->kind != SymbolKind::Reveal) return nullptr;
    std::shared_ptr<SvgArt> drawing = art(s->art);
    Image mask(static_cast<int>(std::ceil(drawing->width())),
               static_cast<int>(std::ceil(drawing->height())));
    if (!mask.empty()) {
        cairo_t* cr = cairo_create(mask.surface());
        drawing->draw(cr);
        cairo_destroy(cr);
    }
    auto planned = std::make_shared<const BrushStrokes>(mask, s->stroke);
    strokes_.emplace(s->name, planned);
    return planned;
}

}  // namespace fp::render
