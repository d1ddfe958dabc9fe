#include "render/FrameRules.hpp"

namespace fp::render {

using runtime::Rect;

FrameRules::FrameRules(ContentFactory make) : scene_(Scene::Kind::Retained, make) {
    overlayDamage_.reserve(16);
    merged_.reserve(DamageTracker::kMaxRects + 1);
    backdropMerged_.reserve(DamageTracker::kMaxRects + 1);
    covers_.reserve(16);
}

FrameRules::Screen FrameRules::begin(int width, int height, const runtime::Matrix& toScreen) {
    merged_.clear();
    covers_.clear();
    Screen screen;
    screen.newScale = !(toScreen == toScreen_);
    screen.newSize = width != width_ || height != height_;
    if (screen.newScale || screen.newSize) fullRedraw_ = true;
    width_ = width;
    height_ = height;
    toScreen_ = toScreen;
    damage_.reset(width, height);
    return screen;
}

bool FrameRules::sync(runtime::Stage& stage, ContentCaches& caches, bool changedInPlace) {
    if (!fullRedraw_ && !changedInPlace && !stage.changed() && !stage.subtreeChanged() &&
        overlayDamage_.empty()) {
        return false;
    }
    dropped_ = fullRedraw_;
    Scene::Frame frame;
    frame.number = framesDrawn_ + 1;
    frame.everything = fullRedraw_;
    frame.damage = &damage_;
    frame.covers = &covers_;
    scene_.sync(stage, toScreen_, caches, frame);
    frameNumber_ = frame.number;
    if (frame.unbounded) fullRedraw_ = true;
    // A big area left: a screen went, and its art may go too once this frame is drawn.
    screenLeft_ = frame.largestLeft >= kScreenLeftShare * double(width_) * height_;
    // The host's overlays are drawn over the stage, never into the backdrop.
    for (const PixelRect& p : overlayDamage_) damage_.add(p, DamageTracker::kAboveStage);
    overlayDamage_.clear();

    if (fullRedraw_) {
        merged_.push_back({0, 0, width_, height_});
    } else {
        damage_.merge(DamageTracker::kEverything, merged_);
    }
    drawsAll_ = merged_.size() == 1 && merged_[0] == PixelRect{0, 0, width_, height_};
    return !merged_.empty();
}

// The backdrop reaches up to the first item that keeps changing: redrawn where what it
// holds changed, grown by the items that settled on top of it, or made anew when which
// items it holds changed or one of them keeps changing.
FrameRules::BackdropPlan FrameRules::planBackdrop() {
    BackdropPlan plan;
    plan.settled = scene_.firstRestless(frameNumber_);
    std::uint32_t held = dropped_ || !backdrop_.heldIn(scene_) ? 0 : backdrop_.count();
    if (held > plan.settled) held = 0;
    if (held > 0) {
        damage_.merge(held, backdropMerged_);
        if (backdropMerged_.size() == 1 &&
            backdropMerged_[0] == PixelRect{0, 0, width_, height_}) {
            held = 0;  // changed nearly everywhere: as cheap to make it anew
        }
    }
    backdrop_.drop();
    plan.held = held;
    plan.redraw = &backdropMerged_;
    return plan;
}

bool FrameRules::reaches(const Rect& screen, const std::vector<PixelRect>& areas) {
    if (screen.empty()) return false;
    // Filtered and antialiased edges spill a little past the exact bounds.
    constexpr int kMargin = DamageTracker::kMargin;
    const Rect r{screen.x - kMargin, screen.y - kMargin, screen.width + 2 * kMargin,
                 screen.height + 2 * kMargin};
    for (const PixelRect& m : areas) {
        if (r.x < m.x + m.width && m.x < r.right() && r.y < m.y + m.height && m.y < r.bottom()) {
            return true;
        }
    }
    return false;
}

bool FrameRules::finish(bool& sweep) {
    fullRedraw_ = false;
    sweep = ++framesDrawn_ % kSweepEvery == 0;
    return screenLeft_ || sweep;
}

}  // namespace fp::render
