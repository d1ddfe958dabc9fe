#include "render/Png.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace fp::render {

namespace {

// A low zlib level and the "sub" filter on every row: a few times faster than cairo's
// writer for the game's flat-coloured pictures, for files about a third bigger.
constexpr int kDeflateLevel = 2;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// Appends a chunk whose data is already at the end of `out`, from `start` on.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t start) {
    const std::size_t length = out.size() - start - 8;  // after the length and the type
    for (int i = 0; i < 4; ++i) out[start + i] = std::uint8_t(length >> (24 - 8 * i));
    put32(out, std::uint32_t(crc32(0, out.data() + start + 4, uInt(length + 4))));
}

std::size_t openChunk(std::vector<std::uint8_t>& out, const char* type) {
    const std::size_t start = out.size();
    put32(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

// One row unpremultiplied to RGBA and filtered with "sub" (each byte minus the one a
// pixel to its left).
void filterRow(const std::uint32_t* row, int width, std::uint8_t* out) {
    out[0] = 1;
    std::uint8_t previous[4] = {0, 0, 0, 0};
    for (int x = 0; x < width; ++x) {
        const std::uint32_t p = row[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a == 0) {
            r = g = b = 0;
        } else if (a < 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        const std::uint8_t rgba[4] = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b),
                                      std::uint8_t(a)};
        for (int k = 0; k < 4; ++k) {
            out[1 + 4 * x + k] = std::uint8_t(rgba[k] - previous[k]);
            previous[k] = rgba[k];
        }
    }
}

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    size_t offset = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes->data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// The PNG of `height` rows of `width` pixels, row y read from rowAt(y) in order.
std::vector<std::uint8_t> encodeRows(int width, int height,
                                     const std::function<const std::uint32_t*(int y)>& rowAt) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || width > (1 << 24)) return out;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::size_t chunk = openChunk(out, "IHDR");
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height));
    out.insert(out.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered rows, no interlace
    closeChunk(out, chunk);

    z_stream z{};
    if (deflateInit(&z, kDeflateLevel) != Z_OK) return {};
    chunk = openChunk(out, "IDAT");
    std::vector<std::uint8_t> row(1 + 4 * std::size_t(width));
    std::uint8_t buffer[1 << 16];
    bool ok = true;
    for (int y = 0; y <= height && ok; ++y) {
        const bool last = y == height;
        if (!last) {
            filterRow(rowAt(y), width, row.data());
            z.next_in = row.data();
            z.avail_in = uInt(row.size());
        }
        int status;
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (status == Z_STREAM_ERROR) ok = false;
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (ok && (z.avail_out == 0 || (last && status != Z_STREAM_END)));
    }
    deflateEnd(&z);
    if (!ok) return {};
    closeChunk(out, chunk);
    closeChunk(out, openChunk(out, "IEND"));
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) return {};
    cairo_surface_flush(image.surface());
    return encodePng(
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image.surface())),
        image.width(), image.height(), image.stride() / 4);
}

std::vector<std::uint8_t> encodePng(const std::uint32_t* pixels, int width, int height,
                                    int stride) {
    if (!pixels || stride < width) return {};
    return encodeRows(width, height, [pixels, stride](int y) {
        return pixels + std::size_t(y) * std::size_t(stride);
    });
}

std::vector<std::uint8_t> encodePng(int width, int height, const PngRows& rows) {
    if (!rows || width <= 0 || height <= 0 || width > (1 << 24)) return {};
    // A band of rows: enough to keep deflate busy, small beside a whole screen.
    const int band = std::max(1, std::min(height, (1 << 18) / (4 * width)));
    std::vector<std::uint32_t> pixels(std::size_t(band) * std::size_t(width));
    int top = -band;
    return encodeRows(width, height, [&](int y) {
        if (y >= top + band) {
            top = y;
            rows(top, std::min(band, height - top), pixels.data());
        }
        return pixels.data() + std::size_t(y - top) * std::size_t(width);
    });
}

Image decodePng(const std::vector<std::uint8_t>& bytes) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return {};
    Reader reader{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return {};
    }
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return Image(s);
    // RGB24 and others: redraw into ARGB32 so every image has one layout.
    Image image(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    if (!image.empty()) {
        cairo_t* cr = cairo_create(image.surface());
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(s);
    return image;
}

}  // namespace fp::render
