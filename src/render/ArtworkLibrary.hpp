#pragma once
// Everything an assets folder holds for drawing with cairo and librsvg, read and checked at
// start-up: its symbols (SymbolLibrary: every timeline file and the byte files), each SVG
// they name parsed once (at load, or when first needed and meanwhile a few at a time:
// readNextArt), embedded pictures; the brush strokes of each reveal are planned when first
// asked for. UI thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/ArtworkSpec.hpp"
#include "render/BrushStrokes.hpp"
#include "render/Image.hpp"
#include "render/SvgArt.hpp"
#include "render/SymbolLibrary.hpp"

namespace fp::render {

// When the drawings of a library are parsed.
enum class ArtReading {
    AtLoad,      // all of them by load()
    WhenNeeded,  // each when first drawn or measured, or by readNextArt(), whichever is first
};

class ArtworkLibrary : public SymbolLibrary {
public:
    // Reads `assetsDir`/timelines/*.json (in name order) and every file they name under
    // `assetsDir`/art/. Throws ArtworkError naming the file and the fault: a missing folder
    // or file, malformed JSON or SVG, an unknown symbol, a symbol that places itself. With
    // ArtReading::WhenNeeded a drawing of a malformed SVG (but not a missing one) is found
    // only when it is parsed, the pictures of image symbols drawn from SVG are drawn when
    // first asked for, and nothing here touches librsvg, so it may run on any thread.
    static std::shared_ptr<ArtworkLibrary> load(const std::filesystem::path& assetsDir,
                                                ArtReading reading = ArtReading::AtLoad);

    // Parses the next drawing (in path order) that is not parsed yet. False once every
    // drawing is. Throws ArtworkError naming the file for a malformed one, also when it was
    // found so earlier by being drawn.
    bool readNextArt() const;

    // A drawing by its path under art/; null when no timeline names it.
    std::shared_ptr<SvgArt> art(std::string_view path) const;
    // A picture of an "image" symbol, at its size; null for other names. UI thread.
    const Image* picture(std::string_view symbolName) const;
    // The brush strokes of a "reveal" symbol, planned on first use; null for other names.
    std::shared_ptr<const BrushStrokes> strokes(std::string_view symbolName) const;

private:
    void readArt(const std::filesystem::path& artDir, ArtReading reading);
    std::shared_ptr<SvgArt> loadArt(const std::filesystem::path& artDir, const std::string& path,
                                    const SymbolSpec& owner, ArtReading reading);

    std::map<std::string, std::shared_ptr<SvgArt>, std::less<>> art_;
    mutable std::map<std::string, Image, std::less<>> pictures_;
    mutable std::map<std::string, std::shared_ptr<const BrushStrokes>, std::less<>> strokes_;
    // The drawings readNextArt() has yet to look at, the next one last.
    mutable std::vector<std::shared_ptr<SvgArt>> unread_;
};

}  // namespace fp::render
