#pragma once
// The damage of one frame: the screen areas that changed, whoever reported them (an item
// that changed, where it stood and stands; an item that left; a content that wrote pixels
// in place; the overlay layer over the stage), each with the first place in drawing order
// it may have changed, merged into few rectangles to draw. Areas under a place give the
// backdrop's damage; all of them the screen's. UI thread only.
#include <cstdint>
#include <vector>

#include "render/PixelRect.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

class DamageTracker {
public:
    // Above this share of the screen a frame redraws everything.
    static constexpr double kFullRedrawShare = 0.6;
    static constexpr std::size_t kMaxRects = 20;
    // The place of damage from above the stage (the overlay layer): never in the backdrop.
    static constexpr std::uint32_t kAboveStage = UINT32_MAX;
    // Pixels around each changed area, for antialiased and filtered edges.
    static constexpr int kMargin = 2;

    DamageTracker();

    // Starts a frame on a screen of `width` x `height` pixels.
    void reset(int width, int height);
    // An area in screen pixels (not yet whole), changed at place `order` in drawing order.
    // False when the area is not finite: the caller redraws all.
    bool add(const runtime::Rect& screen, std::uint32_t order);
    // An area of whole screen pixels, changed at place `order`.
    void add(const PixelRect& rect, std::uint32_t order);
    bool empty() const { return entries_.empty(); }
    // The areas that may have changed something before place `below` (all of them for
    // kEverything) merged into few rectangles; the whole screen when they cover most of it.
    static constexpr std::uint64_t kEverything = std::uint64_t(UINT32_MAX) + 1;
    void merge(std::uint64_t below, std::vector<PixelRect>& into) const;

private:
    struct Entry {
        PixelRect rect;
        std::uint32_t order = 0;
    };
    std::vector<Entry> entries_;
    int width_ = 0, height_ = 0;
};

}  // namespace fp::render
