// SVG art as the art cache loads and rasterises it. None may crash; a drawing is parsed or
// refused with an ArtworkError, and a parsed one rasterises within the cache's bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <algorithm>

#include "render/ArtCache.hpp"
#include "render/ArtworkError.hpp"
#include "render/SvgArt.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<fp::render::SvgArt> art;
    try {
        art = fp::render::SvgArt::fromText(text, "fuzz.svg");
    } catch (const fp::render::ArtworkError&) {
        return 0;
    }
    if (!art || !(art->width() > 0) || !(art->height() > 0)) std::abort();
    // Small rasters keep each run quick; the scale still goes through the cache's checks.
    const double scale = std::min(1.0, 48.0 / std::max(art->width(), art->height()));
    fp::render::ArtCache cache(1u << 20);
    cache.raster(art, scale, scale * 0.75);
    cache.alphaAt(art, art->width() / 2, art->height() / 2);
    return 0;
}
