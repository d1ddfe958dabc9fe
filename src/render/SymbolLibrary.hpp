#pragma once
// The symbols of an assets folder, whatever draws them: every timeline file read and
// checked (no unknown symbol placed, none placing itself) and the byte files they name.
// The drawings and pictures they name are each backend's to read (ArtworkLibrary for
// cairo and librsvg); nothing here draws, so it builds anywhere. UI thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "render/ArtworkSpec.hpp"

namespace fp::render {

class SymbolLibrary {
public:
    // Reads `assetsDir`/timelines/*.json (in name order) and the byte files they name under
    // `assetsDir`/art/. Throws ArtworkError naming the file and the fault: a missing folder
    // or file, malformed JSON, an unknown symbol, a symbol that places itself.
    void read(const std::filesystem::path& assetsDir);

    // Symbols in file order, then in their order within each file.
    const std::vector<SymbolSpec>& symbols() const { return symbols_; }
    const SymbolSpec* symbol(std::string_view name) const;
    // The bytes of a "bytes" symbol; null for other names.
    const std::vector<std::uint8_t>* bytes(std::string_view symbolName) const;

    // Every placement list of a symbol: its clip placements and its button looks.
    template <typename Visit>
    static void eachPlacement(const SymbolSpec& s, Visit visit) {
        for (const PlacementSpec& p : s.placements) visit(p);
        for (const auto& look : s.looks) {
            for (const PlacementSpec& p : look) visit(p);
        }
    }

private:
    void readTimelines(const std::filesystem::path& folder);
    void readBytes(const std::filesystem::path& artDir);
    void checkReferences() const;
    void checkCycles() const;

    std::vector<SymbolSpec> symbols_;
    std::map<std::string, size_t, std::less<>> byName_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> bytes_;
};

}  // namespace fp::render
