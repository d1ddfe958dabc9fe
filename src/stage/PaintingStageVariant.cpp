#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

using enum BarAtTarget;
using Names = std::vector<std::string_view>;

const Names kSparkle = {"mcsp1"};
const Names kThreeSparkles = {"mcsp1", "mcsp2", "mcsp3"};

// Columns: frame, overlays hidden at set-up, rewind bar at set-up, bar's target, bar at the
// target, reveal guard, three areas, rewind bar after the wait, next frame.
const PaintingStageVariant kVariants[] = {
    {15,
     false,
     "level1 showAd",
     {{{3, kSparkle, false, 150, GoTo300, true, false, true, 4},
       {4, kSparkle, false, 150, Untouched, true, false, true, 5},
       {5, kSparkle, false, 150, GoTo300, true, false, true, 6},
       {6, {}, true, 150, Stop, true, false, true, 7},
       {7, {}, true, 150, Stop, false, false, false, 10}}}},
    {14,
     true,
     "level1 showAd",
     {{{3, kSparkle, false, 150, Untouched, true, false, true, 4},
       {4, kThreeSparkles, false, 145, Stop, true, true, true, 5},
       {5, kSparkle, false, 150, GoTo300, true, false, true, 6},
       {6, {}, true, 150, Stop, true, false, false, 7},
       {7, {}, true, 150, Stop, false, false, false, 10}}}},
    {13,
     true,
     "",
     {{{3, kSparkle, false, 150, GoTo300, true, false, true, 4},
       {4, kSparkle, false, 150, Untouched, true, false, true, 5},
       {5, kSparkle, false, 150, GoTo300, true, false, true, 6},
       {6, {}, true, 150, Stop, false, false, true, 7},
       {7, {}, true, 150, Stop, false, false, false, 10}}}},
    {12,
     true,
     "",
     {{{3, kSparkle, false, 150, Untouched, true, false, true, 4},
       {4, kSparkle, false, 150, Untouched, true, false, true, 5},
       {5, kSparkle, false, 150, GoTo300, true, false, true, 6},
       {6, {}, true, 150, Stop, false, false, false, 7},
       {7, {}, true, 150, Stop, false, false, false, 10}}}},
};

}  // namespace

const PaintingStageVariant& PaintingStageVariant::forPoints(int points) {
    for (const PaintingStageVariant& v : kVariants) {
        if (v.points == points) return v;
    }
    return kVariants[0];
}

const BrushStep* PaintingStageVariant::stepOnFrame(int frame) const {
    for (const BrushStep& step : steps) {
        if (step.frame == frame) return &step;
    }
    return nullptr;
}

}  // namespace fp
