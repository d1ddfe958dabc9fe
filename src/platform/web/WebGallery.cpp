#include "platform/web/WebGallery.hpp"

#include <emscripten.h>

#include <cstdint>
#include <vector>

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_save_picture, (const std::uint8_t* rgba, int width, int height), {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "-");
    const name = "facepaint-" + stamp + ".png";
    canvas.toBlob((blob) => {
        if (!blob) { console.error("facepaint: the picture could not be made"); return; }
        const file = new File([blob], name, { type: "image/png" });
        const saved = Module.fpSaved || (Module.fpSaved = []);
        if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
            saved.push({ name: name, bytes: blob.size, way: "share" });
            navigator.share({ files: [file], title: "Face Paint" }).catch(() => {});
            return;
        }
        saved.push({ name: name, bytes: blob.size, way: "download" });
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, "image/png");
});
// clang-format on

// Premultiplied ARGB words to straight RGBA bytes, as canvas image data takes them.
std::vector<std::uint8_t> straightRgba(const runtime::BitmapData& image) {
    const auto& pixels = image.pixels();
    std::vector<std::uint8_t> out(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        const unsigned a = p >> 24;
        auto straight = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
        out[i * 4 + 0] = static_cast<std::uint8_t>(straight((p >> 16) & 0xFF));
        out[i * 4 + 1] = static_cast<std::uint8_t>(straight((p >> 8) & 0xFF));
        out[i * 4 + 2] = static_cast<std::uint8_t>(straight(p & 0xFF));
        out[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

}  // namespace

void WebGallery::addImage(std::shared_ptr<const runtime::BitmapData> image) {
    if (!image || image->empty()) return;
    const auto rgba = straightRgba(*image);
    fp_save_picture(rgba.data(), image->width(), image->height());
}

}  // namespace fp::platform::web
