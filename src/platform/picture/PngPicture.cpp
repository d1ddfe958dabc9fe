#include <png.h>

#include <cstring>
#include <optional>

#include "platform/picture/DecodeBudget.hpp"
#include "platform/picture/PictureFormats.hpp"
#include "platform/picture/PictureShrinker.hpp"

namespace fp::platform {

namespace {

// Interlaced pictures are read whole before they are shrunk; above this they are refused.
constexpr std::size_t kMaxInterlacedPixels = 2048 * 2048;
// Chunks we never show: skipped unread, so their compressed text is never inflated.
constexpr png_byte kSkippedChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf\0hIST\0pCAL\0sCAL\0";
constexpr int kSkippedChunkCount = 9;

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

// Everything the read keeps across libpng's longjmp lives here, outside the jumping frame.
struct PngRead {
    PngRead(const PictureBytes& bytes, const DecodeBounds& b)
        : source{bytes.data(), bytes.size()}, bounds(&b), budget(b) {}

    png_structp png = nullptr;
    png_infop info = nullptr;
    Source source;
    const DecodeBounds* bounds;
    DecodeBudget budget;
    std::vector<png_byte> rgba;  // one row, or the whole picture when interlaced
    std::vector<std::uint32_t> argb;
    std::optional<PictureShrinker> shrinker;

    ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// A picture cut short is an error, never a read of bytes that are not there: libpng's
// default would go on reading stale bytes and never end on a chunk that claims more.
void readBytes(png_structp png, png_bytep out, std::size_t n) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (n > source->size - source->at) png_error(png, "cut short");
    std::memcpy(out, source->data + source->at, n);
    source->at += n;
}

[[noreturn]] void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

void addRow(PngRead& r, const png_byte* rgba, png_uint_32 width) {
    for (png_uint_32 x = 0; x < width; ++x) {
        const png_byte* p = rgba + 4 * x;
        r.argb[x] = premultiplied(p[0], p[1], p[2], p[3]);
    }
    r.shrinker->addRow(r.argb.data());
}

// True when every row went to the shrinker. Only `r` outlives a longjmp back here.
bool readRows(PngRead& r) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_user_limits(r.png, r.bounds->maxSourceSide, r.bounds->maxSourceSide);
    png_set_chunk_cache_max(r.png, 64);
    png_set_chunk_malloc_max(r.png, 1u << 20);
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks,
                                kSkippedChunkCount);
    png_set_read_fn(r.png, &r.source, readBytes);
    png_read_info(r.png, r.info);

    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    const bool interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
    if (interlaced && std::size_t{width} * height > kMaxInterlacedPixels) return false;
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != std::size_t{width} * 4) return false;

    const auto w = static_cast<int>(width), h = static_cast<int>(height);
    r.shrinker.emplace(w, h, r.bounds->maxWidth, r.bounds->maxHeight);
    r.argb.resize(width);
    const std::size_t stride = std::size_t{width} * 4;
    r.rgba.resize(interlaced ? stride * height : stride);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (r.budget.spent()) return false;
            png_bytep row = r.rgba.data() + (interlaced ? stride * y : 0);
            png_read_row(r.png, row, nullptr);
            if (!interlaced) addRow(r, row, width);
        }
    }
    if (interlaced) {
        for (png_uint_32 y = 0; y < height; ++y) addRow(r, r.rgba.data() + stride * y, width);
    }
    return true;
}

}  // namespace

std::shared_ptr<runtime::BitmapData> decodePng(const PictureBytes& bytes,
                                               const DecodeBounds& bounds) {
    PngRead r(bytes, bounds);
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignoreWarning);
    if (!r.png) return nullptr;
    r.info = png_create_info_struct(r.png);
    if (!r.info || !readRows(r)) return nullptr;
    return r.shrinker->finish();
}

}  // namespace fp::platform
