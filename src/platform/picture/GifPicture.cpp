#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "platform/picture/DecodeBudget.hpp"
#include "platform/picture/PictureFormats.hpp"
#include "platform/picture/PictureShrinker.hpp"

namespace fp::platform {

namespace {

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

// SDL_image reads the first frame; its work is bounded by the bytes, which the header check
// before us has already sized. Rows go to the shrinker from the palette, without a second
// full-size copy.
std::shared_ptr<runtime::BitmapData> decodeGif(const PictureBytes& bytes,
                                               const DecodeBounds& bounds) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    const DecodeBudget budget(bounds);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    Surface loaded(IMG_LoadGIF_RW(rw));
    SDL_RWclose(rw);
    if (!loaded || loaded->w <= 0 || loaded->h <= 0 || loaded->w > bounds.maxSourceSide ||
        loaded->h > bounds.maxSourceSide || budget.spent()) {
        return nullptr;
    }
    // Anything but an 8-bit palette is turned into one known layout first.
    if (loaded->format->BytesPerPixel != 1 || !loaded->format->palette) {
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!loaded) return nullptr;
    }
    const int w = loaded->w, h = loaded->h;
    std::uint32_t colours[256] = {};
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(loaded.get(), &key) == 0;
    if (const SDL_Palette* palette = loaded->format->palette) {
        for (int i = 0; i < palette->ncolors && i < 256; ++i) {
            const SDL_Color& c = palette->colors[i];
            colours[i] = keyed && Uint32(i) == key ? 0 : premultiplied(c.r, c.g, c.b, c.a);
        }
    }
    PictureShrinker shrinker(w, h, bounds.maxWidth, bounds.maxHeight);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    if (SDL_LockSurface(loaded.get()) != 0) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(loaded->pixels) +
                          static_cast<std::ptrdiff_t>(y) * loaded->pitch;
        for (int x = 0; x < w; ++x) {
            if (loaded->format->palette) {
                row[x] = colours[src[x]];
            } else {
                std::uint32_t p;
                std::memcpy(&p, src + 4 * x, 4);
                row[x] = premultiplied((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24);
            }
        }
        shrinker.addRow(row.data());
    }
    SDL_UnlockSurface(loaded.get());
    return shrinker.finish();
}

}  // namespace fp::platform
