#include "platform/WindowIcon.hpp"

#include <algorithm>

#include "render/SvgArt.hpp"

namespace fp::platform {

render::Image drawWindowIcon(const std::filesystem::path& assets, int size) {
    const auto file = assets / "art" / "promo" / "shortcut_icon.svg";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    try {
        const auto art = render::SvgArt::load(file);
        render::Image icon(size, size);
        cairo_t* cr = cairo_create(icon.surface());
        // Fitted and centred, keeping the drawing's proportions.
        const double scale = size / std::max(art->width(), art->height());
        cairo_translate(cr, (size - art->width() * scale) / 2, (size - art->height() * scale) / 2);
        cairo_scale(cr, scale, scale);
        art->draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(icon.surface());
        return icon;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace fp::platform
