#include "render/SvgArt.hpp"

#include <librsvg/rsvg.h>

#include "render/ArtworkError.hpp"
#include "render/ArtworkFile.hpp"

namespace fp::render {

struct SvgArt::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

SvgArt::SvgArt(Key, std::string name) : name_(std::move(name)) {}

SvgArt::~SvgArt() = default;

std::shared_ptr<SvgArt> SvgArt::load(const std::filesystem::path& file) {
    auto art = std::make_shared<SvgArt>(Key{}, file.string());
    art->parse();
    return art;
}

std::shared_ptr<SvgArt> SvgArt::fromText(std::string_view text, std::string name) {
    auto art = std::make_shared<SvgArt>(Key{}, std::move(name));
    art->parseText(std::string(text));
    return art;
}

std::shared_ptr<SvgArt> SvgArt::deferred(const std::filesystem::path& file) {
    return std::make_shared<SvgArt>(Key{}, file.string());
}

void SvgArt::parse() const {
    if (state_ == State::Waiting) {
        try {
            parseText(ArtworkFile::read(name_));
        } catch (const ArtworkError& e) {
            state_ = State::Broken;
            fault_ = e.fault();
        }
    }
    if (state_ == State::Broken) throw ArtworkError(name_, fault_);
}

void SvgArt::settle() const {
    if (state_ != State::Waiting) return;
    try {
        parse();
    } catch (const ArtworkError&) {
        // Kept: parse() reports it to whoever checks the artwork.
    }
}

void SvgArt::parseText(const std::string& data) const {
    if (data.empty()) throw ArtworkError(name_, "is empty");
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
        throw ArtworkError(name_, fault);
    }
    rsvg_handle_set_dpi(handle->rsvg, 96.0);
    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->rsvg, &width, &height) || !(width > 0) ||
        !(height > 0)) {
        throw ArtworkError(name_, "has no positive width and height");
    }
    handle_ = std::move(handle);
    width_ = width;
    height_ = height;
    state_ = State::Ready;
}

double SvgArt::width() const {
    settle();
    return width_;
}

double SvgArt::height() const {
    settle();
    return height_;
}

void SvgArt::draw(cairo_t* cr) const {
    settle();
    if (!handle_) return;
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
