#include "platform/FramePainter.hpp"

#include "host/OverlayPainter.hpp"
#include "render/ContentHitTest.hpp"
#include "render/SnapshotImager.hpp"
#include "render/api/StageImager.hpp"

namespace fp::platform {

FramePainter::FramePainter(GameSession& session, bool showAds)
    : session_(session), showAds_(showAds) {
    render::ContentHitTest::install(session_.stage(), cache_);
    render::StageImager::install(std::make_shared<render::SnapshotImager>(cache_));
}

FramePainter::~FramePainter() {
    render::StageImager::install(nullptr);
    session_.stage().setContentHitTest(nullptr);
}

std::vector<render::PixelRect> FramePainter::paint(cairo_surface_t* target, int width, int height,
                                                   bool full) {
    auto& host = session_.host();
    const double now = session_.nowMs();
    const bool overlay = host::OverlayPainter::shows(host, now, showAds_);
    // Overlays sit over everything: while one shows, and once right after, the frame is
    // drawn whole so the stage beneath is repainted first.
    if (full) renderer_.invalidate();
    if (overlay || overlayShown_) renderer_.markDirty({0, 0, width, height});
    const bool overlayWas = overlayShown_;
    overlayShown_ = overlay;

    std::vector<render::PixelRect> rects = renderer_.renderFrame(session_.stage(), target);
    if (overlay) {
        cairo_t* cr = cairo_create(target);
        host::OverlayPainter::draw(cr, width, height, host, now, showAds_);
        cairo_destroy(cr);
        cairo_surface_flush(target);
    }
    if ((overlay || overlayWas) && rects.empty()) rects.push_back({0, 0, width, height});
    return rects;
}

}  // namespace fp::platform
