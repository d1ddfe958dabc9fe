#pragma once
// Draws the host's overlays over a rendered frame: the current toast (a dark rounded card
// with large white text near the bottom), an ad card with its close button, the banner.
// Never called for snapshots: the overlays are not part of the game's picture.

#include <cairo.h>

#include <string>

namespace fp::host {

class HostFramework;

struct OverlayRect {
    double x, y, width, height;
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

class OverlayPainter {
public:
    OverlayPainter() = delete;

    // Everything the host shows at `nowMs`, into a target of `width` x `height` pixels.
    static void draw(cairo_t* cr, int width, int height, HostFramework& host, double nowMs);
    static void drawToast(cairo_t* cr, int width, int height, const std::string& text);
    static void drawAdCard(cairo_t* cr, int width, int height, const std::string& label);
    static void drawBanner(cairo_t* cr, int width, int height);

    static OverlayRect adCardRect(int width, int height);
    static OverlayRect closeButtonRect(int width, int height);
    static OverlayRect bannerRect(int width, int height);

    // A press at (x, y) on the ad card's close button closes the ad; true when it did.
    static bool pressClose(HostFramework& host, double x, double y, int width, int height);
};

}  // namespace fp::host
