// PNG and JPEG for the picture decoder in the browser (platform/picture's readers use libpng
// and libjpeg, which the page does not have): the size the header declares is checked
// against the bounds first, then the browser decodes the bytes on the page's main thread
// (createImageBitmap, which a blocked worker cannot wait for itself) while the calling
// worker waits within the time budget, and the rows go through the same PictureShrinker.
// Called on the main thread, where no wait is possible, nothing decodes.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/picture/DecodeBudget.hpp"
#include "platform/picture/PictureFormats.hpp"
#include "platform/picture/PictureShrinker.hpp"

namespace fp::platform {
namespace {

struct Decoding {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight colour, as canvas image data gives it
};

struct Size {
    int width = 0;
    int height = 0;
};

std::uint32_t bigEndian(const PictureBytes& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

// IHDR is the first chunk: width and height at bytes 16 to 23.
Size pngSize(const PictureBytes& b) {
    if (b.size() < 24 || bigEndian(b, 12, 4) != 0x49484452) return {};
    return {static_cast<int>(std::min<std::uint32_t>(bigEndian(b, 16, 4), 1u << 30)),
            static_cast<int>(std::min<std::uint32_t>(bigEndian(b, 20, 4), 1u << 30))};
}

// The first start-of-frame marker's height and width.
Size jpegSize(const PictureBytes& b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return {};
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = bigEndian(b, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return {};
            return {static_cast<int>(bigEndian(b, at + 7, 2)), static_cast<int>(bigEndian(b, at + 5, 2))};
        }
        if (length < 2) return {};
        at += 2 + length;
    }
    return {};
}

}  // namespace
}  // namespace fp::platform

// Called once by the page for every decode started, on the main thread; takes `rgba`.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_picture_decoded(void* handle, std::uint8_t* rgba, int width,
                                                         int height) {
    auto* held = static_cast<std::shared_ptr<fp::platform::Decoding>*>(handle);
    {
        std::lock_guard lock((*held)->mutex);
        if (rgba && width > 0 && height > 0) {
            (*held)->rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
            (*held)->width = width;
            (*held)->height = height;
        }
        (*held)->done = true;
    }
    (*held)->ended.notify_all();
    std::free(rgba);
    delete held;
}

namespace fp::platform {
namespace {

// clang-format off
EM_JS(void, fp_picture_decode, (const std::uint8_t* bytes, int size, const char* type, void* handle), {
    const copy = HEAPU8.slice(bytes, bytes + size);
    const done = (pixels, width, height) => {
        let pointer = 0;
        if (pixels) {
            pointer = _malloc(pixels.length);
            HEAPU8.set(pixels, pointer);
        }
        _fp_picture_decoded(handle, pointer, width, height);
    };
    createImageBitmap(new Blob([copy], { type: UTF8ToString(type) }),
                      { colorSpaceConversion: "none", premultiplyAlpha: "none" })
        .then((bitmap) => {
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
            done(new Uint8Array(data.buffer, data.byteOffset, data.length), bitmap.width, bitmap.height);
            bitmap.close();
        })
        .catch(() => done(null, 0, 0));
});
// clang-format on

struct DecodeStart {
    const std::uint8_t* bytes;
    int size;
    const char* type;
    void* handle;
};

void startOnMainThread(DecodeStart* s) {
    fp_picture_decode(s->bytes, s->size, s->type, s->handle);
}

std::shared_ptr<runtime::BitmapData> decodeInBrowser(const PictureBytes& bytes, Size declared,
                                                     const char* type, const DecodeBounds& bounds) {
    if (declared.width < 1 || declared.height < 1 || declared.width > bounds.maxSourceSide ||
        declared.height > bounds.maxSourceSide || emscripten_is_main_runtime_thread())
        return nullptr;
    DecodeBudget budget(bounds);
    auto decoding = std::make_shared<Decoding>();
    DecodeStart start{bytes.data(), static_cast<int>(bytes.size()), type,
                      new std::shared_ptr<Decoding>(decoding)};  // freed by fp_picture_decoded
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, startOnMainThread, &start);
    std::unique_lock lock(decoding->mutex);
    while (!decoding->done) {
        decoding->ended.wait_for(lock, std::chrono::milliseconds(20));
        if (!decoding->done && budget.spent()) return nullptr;
    }
    // What the browser decoded must be what the header declared.
    if (decoding->width != declared.width || decoding->height != declared.height) return nullptr;
    PictureShrinker shrinker(decoding->width, decoding->height, bounds.maxWidth, bounds.maxHeight);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(decoding->width));
    const std::uint8_t* p = decoding->rgba.data();
    for (int y = 0; y < decoding->height; ++y) {
        if (budget.spent()) return nullptr;
        for (auto& pixel : row) {
            pixel = premultiplied(p[0], p[1], p[2], p[3]);
            p += 4;
        }
        shrinker.addRow(row.data());
    }
    return shrinker.finish();
}

}  // namespace

std::shared_ptr<runtime::BitmapData> decodePng(const PictureBytes& bytes, const DecodeBounds& bounds) {
    return decodeInBrowser(bytes, pngSize(bytes), "image/png", bounds);
}

std::shared_ptr<runtime::BitmapData> decodeJpeg(const PictureBytes& bytes, const DecodeBounds& bounds) {
    return decodeInBrowser(bytes, jpegSize(bytes), "image/jpeg", bounds);
}

}  // namespace fp::platform
