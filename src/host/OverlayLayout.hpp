#pragma once
// Where the host's overlays sit on a screen of `width` x `height` pixels and what an ad card
// says, apart from how they are drawn: cairo on the desktop (OverlayPainter), page elements
// in the browser. Input finds the buttons by the same rectangles.

#include <string>

namespace fp::host {

struct AdCard;

struct OverlayRect {
    double x, y, width, height;
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    friend bool operator==(const OverlayRect&, const OverlayRect&) = default;
};

class OverlayLayout {
public:
    OverlayLayout() = delete;

    static OverlayRect adCardRect(int width, int height);
    static OverlayRect closeButtonRect(int width, int height);
    static OverlayRect bannerRect(int width, int height);
    static OverlayRect alertCardRect(int width, int height);
    // The yes button, or the no button; with one button (`twoButtons` false) yes is centred.
    static OverlayRect alertButtonRect(int width, int height, bool yes, bool twoButtons);
    static OverlayRect storeLogoRect(int width, int height);
    // The text of an ad card at `nowMs` (a video's counts its seconds down).
    static std::string adLabel(const AdCard& card, double nowMs);
    // The text of the banner and of the store logo.
    static constexpr const char* kBannerText = "Banner ad";
    static constexpr const char* kStoreLogoText = "App\nStore";
    // The size of the overlays' text on such a screen, pixels.
    static double fontSizeFor(int width, int height);
};

}  // namespace fp::host
