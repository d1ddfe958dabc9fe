#pragma once
// The desktop host's overlays (banner, ad cards, alerts, the store logo, toasts) as the
// layer a frame draws over the stage: what the host shows at the session's time, piece by
// piece, and where that changed since the last frame. UI thread only.
#include <cairo.h>

#include <functional>
#include <vector>

#include "host/HostFramework.hpp"
#include "host/OverlayPainter.hpp"
#include "render/OverlayLayer.hpp"

namespace fp::platform {

class HostOverlay : public render::OverlayLayer {
public:
    // What `host` shows at `nowMs()`; `withAds`: the banner and the ad cards too (a shown
    // window).
    HostOverlay(host::HostFramework& host, std::function<double()> nowMs, bool withAds);
    ~HostOverlay() override;
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    void update(int width, int height, std::vector<render::PixelRect>& damage) override;
    void draw(cairo_t* cr, int width, int height) override;

private:
    // The whole pixels covering `r`, with a pixel to spare for antialiased edges.
    static render::PixelRect around(const host::OverlayRect& r);

    host::HostFramework& host_;
    std::function<double()> nowMs_;
    bool withAds_;
    // Lays the toast's text out without a frame to draw into.
    cairo_surface_t* measureSurface_;
    cairo_t* measure_;
    std::vector<host::OverlayPiece> shown_;
};

}  // namespace fp::platform
