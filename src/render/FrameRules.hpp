#pragma once
// What a frame draws, decided the same way whatever draws it: when a frame draws at all
// (a new screen, scale or invalidate() redraws all; nothing changed draws nothing), the
// scene's sync and its damage merged with the overlay layer's, how far the backdrop layer
// reaches (up to the first item that keeps changing) and what of it is drawn again in place
// or made anew, the covers that spare painting the backdrop beneath, and when the caches
// let go of art no longer shown. A backend asks it in this order each frame: begin, sync,
// planBackdrop (then draws the backdrop, backdropMade), draws the items from
// backdrop().count() that reach into drawn(), then finish. UI thread only.

#include <cstdint>
#include <vector>

#include "render/BackdropLayer.hpp"
#include "render/DamageTracker.hpp"
#include "render/PixelRect.hpp"
#include "render/Scene.hpp"
#include "runtime/Matrix.hpp"
#include "runtime/Stage.hpp"

namespace fp::render {

class FrameRules {
public:
    // A removed object covering this share of the stage counts as a screen that left, after
    // which the rasters of drawings no longer on the stage are released; they are also
    // released every kSweepEvery drawn frames.
    static constexpr double kScreenLeftShare = 0.25;
    static constexpr std::uint64_t kSweepEvery = 300;

    explicit FrameRules(ContentFactory make);

    // Starts a frame on a screen of `width` x `height` pixels drawn through `toScreen`.
    struct Screen {
        bool newScale = false;  // the caches' base scale follows toScreen
        bool newSize = false;   // and their budget the size
    };
    Screen begin(int width, int height, const runtime::Matrix& toScreen);
    // The overlay layer's damage is gathered here (cleared by sync).
    std::vector<PixelRect>& overlayDamage() { return overlayDamage_; }
    // Syncs the scene (its contents drawing from `caches`) and merges the frame's damage;
    // false when the frame draws nothing. `changedInPlace`: pixels changed without a mark
    // (bitmaps touch()ed).
    bool sync(runtime::Stage& stage, ContentCaches& caches, bool changedInPlace);
    // The areas the frame draws (the whole screen as one when it redraws all).
    const std::vector<PixelRect>& drawn() const { return merged_; }
    bool drawsAll() const { return drawsAll_; }

    // How the backdrop is brought up to date: it is to hold the first `settled` items; when
    // `held` is 0 it is made anew (background, then those items), else the items [0, held) are
    // drawn again within `redraw` (over the background) and [held, settled) on top.
    struct BackdropPlan {
        std::uint32_t held = 0;
        std::uint32_t settled = 0;
        const std::vector<PixelRect>* redraw = nullptr;
    };
    BackdropPlan planBackdrop();
    // The backend drew the plan: the backdrop holds its settled items.
    void backdropMade(std::uint32_t settled) { backdrop_.holds(scene_, settled); }
    const BackdropLayer& backdrop() const { return backdrop_; }
    // Where drawings redrawn above the backdrop will put opaque pixels (the backdrop need not
    // be painted there).
    template <class F>
    void forEachCoverAbove(F&& f) const {
        for (const Scene::Cover& c : covers_)
            if (c.position >= backdrop_.count()) f(c.area);
    }
    // Whether an item's screen bounds reach (with the damage margin) into `areas`.
    static bool reaches(const runtime::Rect& screen, const std::vector<PixelRect>& areas);

    // Ends a drawn frame: true when the art of drawings no longer shown is to be released
    // (the backend asks every content's keepArt first); `sweep` is set every kSweepEvery
    // frames, for caches swept by age.
    bool finish(bool& sweep);
    // Whether a screen left in the frame synced last.
    bool screenLeft() const { return screenLeft_; }

    void invalidate() { fullRedraw_ = true; }
    const Scene& scene() const { return scene_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    Scene scene_;
    DamageTracker damage_;
    BackdropLayer backdrop_;
    std::vector<PixelRect> overlayDamage_;
    std::vector<PixelRect> merged_;
    std::vector<Scene::Cover> covers_;
    std::vector<PixelRect> backdropMerged_;
    runtime::Matrix toScreen_;
    int width_ = 0;
    int height_ = 0;
    bool fullRedraw_ = true;
    bool dropped_ = false;  // what the backdrop holds may have been redrawn in place
    bool drawsAll_ = false;
    bool screenLeft_ = false;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace fp::render
