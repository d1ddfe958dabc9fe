#pragma once
// Draws the host's overlays over a rendered frame: the banner, an ad card (with its close
// button, or a video's countdown), an alert card with its buttons, the app-store logo in a
// corner, and the current toast (a dark rounded card with large white text near the
// bottom). Never called for snapshots: the overlays are not part of the game's picture.

#include <cairo.h>

#include <string>
#include <vector>

#include "host/OverlayLayout.hpp"

namespace fp::host {

class HostFramework;
struct Alert;

// One thing the host shows over the game: where it paints and what it says there, so that
// a piece that differs from an earlier one differs in the pixels of its area.
struct OverlayPiece {
    enum class Kind { Banner, StoreLogo, Dim, AdCard, Alert, Toast };
    Kind kind;
    OverlayRect area;
    std::string look;
    friend bool operator==(const OverlayPiece&, const OverlayPiece&) = default;
};

// The rectangles and texts of OverlayLayout are the painter's too.
class OverlayPainter : public OverlayLayout {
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
    // The pieces draw() would draw, bottom first (`measure` lays the toast's text out).
    static std::vector<OverlayPiece> pieces(cairo_t* measure, int width, int height,
                                            HostFramework& host, double nowMs, bool withAds = true);
    // Draws one of the pieces found for this state of `host`.
    static void drawPiece(cairo_t* cr, int width, int height, const OverlayPiece& piece,
                          HostFramework& host);
    // The game dimmed under a modal card.
    static void drawDim(cairo_t* cr);
    static void drawToast(cairo_t* cr, int width, int height, const std::string& text);
    // The cards alone, without the dim behind them.
    static void drawAdCard(cairo_t* cr, int width, int height, const std::string& label,
                           bool closeButton);
    static void drawAlert(cairo_t* cr, int width, int height, const Alert& alert);
    static void drawBanner(cairo_t* cr, int width, int height);
    static void drawStoreLogo(cairo_t* cr, int width, int height);

    // Where drawToast() draws the card of `text` (`cr` gives the text its metrics).
    static OverlayRect toastRect(cairo_t* cr, int width, int height, const std::string& text);
};

}  // namespace fp::host
