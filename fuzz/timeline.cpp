// Artwork timeline files (assets/timelines/*.json, or an artist's --assets folder). None may
// crash; a file is read or refused with an ArtworkError naming it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/ArtworkError.hpp"
#include "render/TimelineParser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto& symbol : fp::render::TimelineParser::parse(text, "fuzz.json")) {
            if (symbol.name.empty()) std::abort();
        }
    } catch (const fp::render::ArtworkError& e) {
        if (std::string(e.what()).find("fuzz.json") == std::string::npos) std::abort();
    }
    return 0;
}
