#pragma once
// Draws the host's overlays over a rendered frame: the banner, an ad card (with its close
// button, or a video's countdown), an alert card with its buttons, the app-store logo in a
// corner, and the current toast (a dark rounded card with large white text near the
// bottom). Never called for snapshots: the overlays are not part of the game's picture.

#include <cairo.h>

#include <string>

namespace fp::host {

class HostFramework;
struct Alert;

struct OverlayRect {
    double x, y, width, height;
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

class OverlayPainter {
public:
    OverlayPainter() = delete;

    // Whether anything would be drawn at `nowMs`; `withAds` false leaves out the banner and
    // the ad cards (automation screenshots).
    static bool shows(HostFramework& host, double nowMs, bool withAds = true);
    // The same for everything but the toast.
    static bool showsBesidesToast(HostFramework& host, double nowMs, bool withAds = true);
    // Everything the host shows at `nowMs`, into a target of `width` x `height` pixels.
    static void draw(cairo_t* cr, int width, int height, HostFramework& host, double nowMs,
                     bool withAds = true);
    static void drawToast(cairo_t* cr, int width, int height, const std::string& text);
    static void drawAdCard(cairo_t* cr, int width, int height, const std::string& label,
                           bool closeButton);
    static void drawAlert(cairo_t* cr, int width, int height, const Alert& alert);
    static void drawBanner(cairo_t* cr, int width, int height);
    static void drawStoreLogo(cairo_t* cr, int width, int height);

    static OverlayRect adCardRect(int width, int height);
    static OverlayRect closeButtonRect(int width, int height);
    static OverlayRect bannerRect(int width, int height);
    static OverlayRect alertCardRect(int width, int height);
    // The yes button, or the no button; with one button (`twoButtons` false) yes is centred.
    static OverlayRect alertButtonRect(int width, int height, bool yes, bool twoButtons);
    static OverlayRect storeLogoRect(int width, int height);
    // Where drawToast() draws the card of `text` (`cr` gives the text its metrics).
    static OverlayRect toastRect(cairo_t* cr, int width, int height, const std::string& text);
};

}  // namespace fp::host
