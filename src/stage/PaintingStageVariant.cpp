#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

using enum BarAtTarget;
using Names = std::vector<std::string_view>;

const Names kSparkle = {"mcsp1"};
const Names kThreeSparkles = {"mcsp1", "mcsp2", "mcsp3"};

// clang-format off
const PaintingStageVariant kVariants[] = {
    {.points = 15, .nextGoesOn = false, .restartLogLine = "level1 showAd", .steps = {{
        {.frame = 3, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 4},
        {.frame = 4, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 5},
        {.frame = 5, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 6},
        {.frame = 6, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 7},
        {.frame = 7, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 10}}}},
    {.points = 14, .nextGoesOn = true, .restartLogLine = "level1 showAd", .steps = {{
        {.frame = 3, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 4},
        {.frame = 4, .hideAtSetUp = kThreeSparkles,  .rewindBarAtSetUp = false,
         .barTarget = 145, .atTarget = Stop,      .revealGuard = true,
         .threeAreas = true,  .rewindBarAtEnd = true,  .nextFrame = 5},
        {.frame = 5, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 6},
        {.frame = 6, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 7},
        {.frame = 7, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 10}}}},
    {.points = 13, .nextGoesOn = true, .restartLogLine = "", .steps = {{
        {.frame = 3, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 4},
        {.frame = 4, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 5},
        {.frame = 5, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 6},
        {.frame = 6, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 7},
        {.frame = 7, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 10}}}},
    {.points = 12, .nextGoesOn = true, .restartLogLine = "", .steps = {{
        {.frame = 3, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 4},
        {.frame = 4, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 5},
        {.frame = 5, .hideAtSetUp = kSparkle,        .rewindBarAtSetUp = false,
         .barTarget = 150, .atTarget = GoTo300,   .revealGuard = true,
         .threeAreas = false, .rewindBarAtEnd = true,  .nextFrame = 6},
        {.frame = 6, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 7},
        {.frame = 7, .hideAtSetUp = {},              .rewindBarAtSetUp = true,
         .barTarget = 150, .atTarget = Stop,      .revealGuard = false,
         .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 10}}}},
};
// clang-format on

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
