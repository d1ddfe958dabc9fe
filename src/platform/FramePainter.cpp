#include "platform/FramePainter.hpp"

#include <cmath>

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
    const bool others = host::OverlayPainter::showsBesidesToast(host, now, showAds_);
    const auto toast = host.toasts().current(now);
    const std::optional<std::string> toastText =
        toast ? std::optional<std::string>(toast->text) : std::nullopt;
    if (full) renderer_.invalidate();
    // Ads, alerts, the banner and the logo sit over everything: while one shows, and once
    // right after, the frame is drawn whole so the stage beneath is repainted first.
    if (others || othersShown_) renderer_.markDirty({0, 0, width, height});
    // A toast is repainted where it is whenever it comes, changes or goes; otherwise it
    // is drawn again only inside what the stage redrew beneath it.
    cairo_t* cr = nullptr;
    render::PixelRect toastArea;
    if (toastText) {
        cr = cairo_create(target);
        toastArea = around(host::OverlayPainter::toastRect(cr, width, height, *toastText));
    }
    if (toastText != toastShown_ || !(toastArea == toastArea_)) {
        renderer_.markDirty(toastArea_);
        renderer_.markDirty(toastArea);
    }
    const bool othersWere = othersShown_;
    othersShown_ = others;
    toastShown_ = toastText;
    toastArea_ = toastArea;

    std::vector<render::PixelRect> rects = renderer_.renderFrame(session_.stage(), target);
    if (others && !cr) cr = cairo_create(target);
    if (cr) {
        if (!others) {
            for (const auto& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_clip(cr);
        }
        if (others || !rects.empty()) host::OverlayPainter::draw(cr, width, height, host, now, showAds_);
        cairo_destroy(cr);
        cairo_surface_flush(target);
    }
    if ((others || othersWere) && rects.empty()) rects.push_back({0, 0, width, height});
    return rects;
}

void FramePainter::paintWhole(cairo_surface_t* target, int width, int height) {
    renderer_.drawWhole(session_.stage(), target);
    cairo_t* cr = cairo_create(target);
    host::OverlayPainter::draw(cr, width, height, session_.host(), session_.nowMs(), showAds_);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

// The whole pixels covering `r`, with a pixel to spare for antialiased edges.
render::PixelRect FramePainter::around(const host::OverlayRect& r) {
    if (!(r.width > 0) || !(r.height > 0)) return {};
    const int l = static_cast<int>(std::floor(r.x)) - 1, t = static_cast<int>(std::floor(r.y)) - 1;
    const int rt = static_cast<int>(std::ceil(r.x + r.width)) + 1;
    const int b = static_cast<int>(std::ceil(r.y + r.height)) + 1;
    return {l, t, rt - l, b - t};
}

}  // namespace fp::platform
