#pragma once
// Draws what the game's screen shows: the stage through its stretch, then the host's
// overlays (toasts, ads) on top as a layer of the frame. Reports the pixel rectangles that
// changed, so the window presents only those. UI thread only.

#include <cairo.h>

#include <memory>
#include <vector>

#include "host/OverlayPainter.hpp"

#include "platform/GameSession.hpp"
#include "platform/HostOverlay.hpp"
#include "render/ArtCache.hpp"
#include "render/Renderer.hpp"

namespace fp::platform {

class FramePainter {
public:
    // `showAds`: draw the host's simulated ad card and banner (a shown window); toasts
    // are always drawn.
    // Also gives the stage its drawn-content hit test and installs the stage imager for
    // snapshots (taken out again at destruction).
    FramePainter(GameSession& session, bool showAds);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Draws into `target` (`width` x `height` pixels, the whole screen). `full` forces a
    // whole frame (a new or resized target). Returns the rectangles drawn; none when
    // nothing changed.
    std::vector<render::PixelRect> paint(cairo_surface_t* target, int width, int height, bool full);
    // Draws the whole screen into `target` from nothing (automation screenshots), leaving
    // what the window's frames keep alone.
    void paintWhole(cairo_surface_t* target, int width, int height);

private:
    GameSession& session_;
    bool showAds_;
    std::shared_ptr<render::ArtCache> cache_ = std::make_shared<render::ArtCache>();
    render::Renderer renderer_{cache_};
    HostOverlay overlay_;
};

}  // namespace fp::platform
