#include "render/SvgArt.hpp"

#include <librsvg/rsvg.h>

#include <fstream>
#include <sstream>

#include "render/ArtworkError.hpp"

namespace fp::render {

struct SvgArt::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

SvgArt::SvgArt(Key, std::string name, std::unique_ptr<Handle> handle, double width, double height)
    : name_(std::move(name)), handle_(std::move(handle)), width_(width), height_(height) {}

SvgArt::~SvgArt() = default;

std::shared_ptr<SvgArt> SvgArt::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtworkError(file.string(), "cannot be read");
    std::ostringstream data;
    data << in.rdbuf();
    return parse(data.str(), file.string());
}

std::shared_ptr<SvgArt> SvgArt::fromText(std::string_view text, std::string name) {
    return parse(std::string(text), std::move(name));
}

std::shared_ptr<SvgArt> SvgArt::parse(const std::string& data, std::string name) {
    if (data.empty()) throw ArtworkError(name, "is empty");
    GError* error = nullptr;
    auto handle = std::make_unique<Handle>();
    // Self-contained drawings only: no base file, so nothing outside is ever referenced.
    handle->rsvg = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()),
                                             data.size(), &error);
    if (!handle->rsvg) {
        std::string fault = "is not a valid SVG drawing";
        if (error) {
            fault += std::string(" (") + error->message + ")";
            g_error_free(error);
        }
        throw ArtworkError(name, fault);
    }
    rsvg_handle_set_dpi(handle->rsvg, 96.0);
    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->rsvg, &width, &height) || !(width > 0) ||
        !(height > 0)) {
        throw ArtworkError(name, "has no positive width and height");
    }
    return std::make_shared<SvgArt>(Key{}, std::move(name), std::move(handle), width, height);
}

void SvgArt::draw(cairo_t* cr) const {
    RsvgRectangle viewport{0, 0, width_, height_};
    rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
}

}  // namespace fp::render

// Text in drawings goes through pango and fontconfig, which keep process-wide caches they
// never free. Leak checks (sanitizer builds) are told so here, in a file every program that
// draws links, so they report only our own leaks.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\n";
}
