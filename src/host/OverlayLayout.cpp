#include "host/OverlayLayout.hpp"

#include <algorithm>
#include <cmath>

#include "host/SimulatedAds.hpp"

namespace fp::host {

OverlayRect OverlayLayout::adCardRect(int width, int height) {
    return {width * 0.2, height * 0.2, width * 0.6, height * 0.6};
}

OverlayRect OverlayLayout::closeButtonRect(int width, int height) {
    auto card = adCardRect(width, height);
    double side = std::max(44.0, std::min(width, height) * 0.09);
    return {card.x + card.width - side * 1.2, card.y + side * 0.2, side, side};
}

OverlayRect OverlayLayout::bannerRect(int width, int height) {
    double h = std::max(40.0, height * 0.09);
    return {0, height - h, static_cast<double>(width), h};
}

OverlayRect OverlayLayout::alertCardRect(int width, int height) {
    return {width * 0.22, height * 0.25, width * 0.56, height * 0.5};
}

OverlayRect OverlayLayout::alertButtonRect(int width, int height, bool yes, bool twoButtons) {
    auto card = alertCardRect(width, height);
    double h = std::max(44.0, card.height * 0.2);
    double w = card.width * 0.36;
    double y = card.y + card.height - h * 1.35;
    if (!twoButtons) return {card.x + (card.width - w) / 2, y, w, h};
    double gap = card.width * 0.08;
    double left = card.x + (card.width - 2 * w - gap) / 2;
    return {yes ? left + w + gap : left, y, w, h};
}

OverlayRect OverlayLayout::storeLogoRect(int width, int height) {
    double side = std::max(48.0, std::min(width, height) * 0.12);
    return {width - side * 1.2, side * 0.2, side, side};
}

std::string OverlayLayout::adLabel(const AdCard& card, double nowMs) {
    if (card.kind == AdKind::EmbeddedUI) return "Ad: thanks for watching!";
    if (card.kind == AdKind::Video) {
        int left = static_cast<int>(std::ceil((card.endMs - nowMs) / 1000));
        return "Video ad\n" + std::to_string(std::max(left, 1));
    }
    return "Ad";
}

double OverlayLayout::fontSizeFor(int width, int height) {
    return std::clamp(std::min(width, height) / 22.0, 14.0, 48.0);
}

}  // namespace fp::host
