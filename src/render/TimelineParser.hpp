#pragma once
// Reads one timeline file into symbol specs, checking every field's type and range.
// References between files (symbols, art files) are checked later by the loader.

#include <string>
#include <vector>

#include "render/ArtworkSpec.hpp"

namespace fp::render {

class TimelineParser {
public:
    // Parses `text`, the contents of `file`. Throws ArtworkError naming the file and the
    // fault (with the symbol and placement it lies in).
    static std::vector<SymbolSpec> parse(const std::string& text, const std::string& file);
};

}  // namespace fp::render
