#include "platform/FramePainter.hpp"

#include "host/OverlayPainter.hpp"

namespace fp::platform {

std::vector<PixelRect> FramePainter::paint(cairo_surface_t* target, int width, int height,
                                           bool full) {
    auto& stage = session_.stage();
    auto& host = session_.host();
    const double now = session_.nowMs();
    const bool ads = showAds_ && (host.ads().bannerVisible() || host.ads().card().has_value());
    const bool overlay = ads || host.toasts().current(now).has_value();
    // Overlays sit over everything: while one shows, or right after, the frame is whole.
    const bool whole =
        full || overlay || overlayShown_ || stage.subtreeChanged() || stage.changed();
    overlayShown_ = overlay;
    if (!whole) return {};

    cairo_t* cr = cairo_create(target);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (showAds_) {
        host::OverlayPainter::draw(cr, width, height, host, now);
    } else if (auto toast = host.toasts().current(now)) {
        host::OverlayPainter::drawToast(cr, width, height, toast->text);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    stage.clearChanged();
    return {PixelRect{0, 0, width, height}};
}

}  // namespace fp::platform
