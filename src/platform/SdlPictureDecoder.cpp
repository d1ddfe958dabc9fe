#include "platform/SdlPictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace fp::platform {

std::shared_ptr<runtime::BitmapData> SdlPictureDecoder::decode(
    const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    const int w = argb->w, h = argb->h;
    if (w <= 0 || h <= 0 || w > runtime::BitmapData::kMaxSide ||
        h > runtime::BitmapData::kMaxSide) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            pixels[static_cast<std::size_t>(y) * w + x] =
                (a << 24) | (scale((p >> 16) & 255) << 16) | (scale((p >> 8) & 255) << 8) |
                scale(p & 255);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return std::make_shared<runtime::BitmapData>(w, h, std::move(pixels));
}

}  // namespace fp::platform
