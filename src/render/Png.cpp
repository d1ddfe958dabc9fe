#include "render/Png.hpp"

#include <cstring>

namespace fp::render {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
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

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    cairo_surface_flush(image.surface());
    if (cairo_surface_write_to_png_stream(image.surface(), appendBytes, &out) !=
        CAIRO_STATUS_SUCCESS) {
        out.clear();
    }
    return out;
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
