#include "platform/web/WebGallery.hpp"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "runtime/Ticker.hpp"

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_save_picture, (const std::uint8_t* rgba, int width, int height, int number), {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4).buffer);
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "-");
    const name = "facepaint-" + stamp + ".png";
    canvas.toBlob((blob) => {
        if (!blob) {
            console.error("facepaint: the picture could not be made");
            _fp_picture_handed_on(number, 0);
            return;
        }
        const file = new File([blob], name, { type: "image/png" });
        const saved = Module.fpSaved || (Module.fpSaved = []);
        if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
            saved.push({ name: name, bytes: blob.size, way: "share" });
            navigator.share({ files: [file], title: document.title }).catch(() => {});
            _fp_picture_handed_on(number, 1);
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
        _fp_picture_handed_on(number, 1);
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

WebGallery* gallery = nullptr;

}  // namespace
}  // namespace fp::platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void fp_picture_handed_on(int number, int stored) {
    if (fp::platform::web::gallery)
        fp::platform::web::gallery->handedOn(static_cast<std::uint32_t>(number), stored != 0);
}

namespace fp::platform::web {

WebGallery::~WebGallery() {
    if (gallery == this) gallery = nullptr;
    runtime::Ticker::instance().unsubscribe(*this);
}

void WebGallery::addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) {
    if (!image || image->empty()) return;
    gallery = this;
    const std::uint32_t number = next_++;
    if (stored) waiting_.emplace(number, std::move(stored));
    const auto rgba = straightRgba(*image);
    fp_save_picture(rgba.data(), image->width(), image->height(), static_cast<int>(number));
}

void WebGallery::handedOn(std::uint32_t number, bool stored) {
    if (!waiting_.contains(number)) return;
    if (outcomes_.empty()) runtime::Ticker::instance().subscribe(*this, [this] { deliverOutcomes(); });
    outcomes_[number] = stored;
}

void WebGallery::deliverOutcomes() {
    auto ready = std::move(outcomes_);
    outcomes_.clear();
    runtime::Ticker::instance().unsubscribe(*this);
    for (const auto& [number, stored] : ready) {
        auto it = waiting_.find(number);
        if (it == waiting_.end()) continue;
        Stored tell = std::move(it->second);
        waiting_.erase(it);
        tell(stored);
    }
}

}  // namespace fp::platform::web
