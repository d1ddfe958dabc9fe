#include "platform/FramePainter.hpp"

#include "host/OverlayPainter.hpp"
#include "render/ContentHitTest.hpp"
#include "render/SnapshotImager.hpp"
#include "render/api/StageImager.hpp"

namespace fp::platform {

FramePainter::FramePainter(GameSession& session, bool showAds)
    : session_(session),
      showAds_(showAds),
      overlay_(session.host(), [&session] { return session.nowMs(); }, showAds) {
    render::ContentHitTest::install(session_.stage(), cache_);
    render::StageImager::install(std::make_shared<render::SnapshotImager>(cache_));
}

FramePainter::~FramePainter() {
    render::StageImager::install(nullptr);
    session_.stage().setContentHitTest(nullptr);
}

std::vector<render::PixelRect> FramePainter::paint(cairo_surface_t* target, int width, int height,
                                                   bool full) {
    (void)width, (void)height;  // the target's own size
    if (full) renderer_.invalidate();
    return renderer_.renderFrame(session_.stage(), target, &overlay_);
}

void FramePainter::paintWhole(cairo_surface_t* target, int width, int height) {
    renderer_.drawWhole(session_.stage(), target);
    cairo_t* cr = cairo_create(target);
    host::OverlayPainter::draw(cr, width, height, session_.host(), session_.nowMs(), showAds_);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

}  // namespace fp::platform
