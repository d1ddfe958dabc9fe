#include "render/SymbolLibrary.hpp"

#include <algorithm>
#include <functional>
#include <set>

#include "render/ArtworkError.hpp"
#include "render/ArtworkFile.hpp"
#include "render/TimelineParser.hpp"

namespace fp::render {

namespace fs = std::filesystem;

void SymbolLibrary::read(const fs::path& assetsDir) {
    readTimelines(assetsDir / "timelines");
    checkReferences();
    checkCycles();
    readBytes(assetsDir / "art");
}

void SymbolLibrary::readTimelines(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) throw ArtworkError(folder.string(), "is missing");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) throw ArtworkError(folder.string(), "cannot be read");
    if (files.empty()) throw ArtworkError(folder.string(), "holds no timeline files");
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        for (SymbolSpec& s : TimelineParser::parse(ArtworkFile::read(file), file.string())) {
            auto [it, fresh] = byName_.emplace(s.name, symbols_.size());
            if (!fresh) {
                throw ArtworkError(
                    file.string(),
                    "symbol \"" + s.name + "\" is already defined in " + symbols_[it->second].file);
            }
            symbols_.push_back(std::move(s));
        }
    }
}

void SymbolLibrary::checkReferences() const {
    for (const SymbolSpec& s : symbols_) {
        eachPlacement(s, [&](const PlacementSpec& p) {
            if (!p.symbol.empty() && !symbol(p.symbol)) {
                throw ArtworkError(
                    s.file, "symbol \"" + s.name + "\" places unknown symbol \"" + p.symbol + "\"");
            }
        });
    }
}

void SymbolLibrary::checkCycles() const {
    // Depth-first walk; a symbol met again while still on the path places itself.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const SymbolSpec&)> visit = [&](const SymbolSpec& s) {
        if (done.count(s.name)) return;
        if (std::find(path.begin(), path.end(), s.name) != path.end()) {
            std::string chain;
            for (const std::string& n : path) chain += n + " > ";
            throw ArtworkError(s.file,
                               "symbol \"" + s.name + "\" places itself (" + chain + s.name + ")");
        }
        path.push_back(s.name);
        eachPlacement(s, [&](const PlacementSpec& p) {
            if (!p.symbol.empty()) visit(*symbol(p.symbol));
        });
        path.pop_back();
        done.insert(s.name);
    };
    for (const SymbolSpec& s : symbols_) visit(s);
}

void SymbolLibrary::readBytes(const fs::path& artDir) {
    for (const SymbolSpec& s : symbols_) {
        if (s.kind != SymbolKind::Bytes) continue;
        std::string data = ArtworkFile::read(artDir / s.bytesFile);
        bytes_.emplace(s.name, std::vector<std::uint8_t>(data.begin(), data.end()));
    }
}

const SymbolSpec* SymbolLibrary::symbol(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &symbols_[it->second];
}

const std::vector<std::uint8_t>* SymbolLibrary::bytes(std::string_view symbolName) const {
    auto it = bytes_.find(symbolName);
    return it == bytes_.end() ? nullptr : &it->second;
}

}  // namespace fp::render
