#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

using enum BarAtTarget;
using Names = std::vector<std::string_view>;

const Names kSparkle = {"mcsp1"};
const Names kThreeSparkles = {"mcsp1", "mcsp2", "mcsp3"};

}  // namespace

// clang-format off
const std::vector<StepRow>& PaintingStageVariant::stepTable() {
    static const std::vector<StepRow> table = {
        // The area's sparkle shows at its end; the bar jumps to its end at the target.
        {"sparkle-bar-to-end", {.frame = 0, .hideAtSetUp = kSparkle, .rewindBarAtSetUp = false,
            .barTarget = 150, .atTarget = GoTo300, .revealGuard = true,
            .threeAreas = false, .rewindBarAtEnd = true, .nextFrame = 0}},
        // The area's sparkle shows at its end; the bar goes on by itself.
        {"sparkle", {.frame = 0, .hideAtSetUp = kSparkle, .rewindBarAtSetUp = false,
            .barTarget = 150, .atTarget = Untouched, .revealGuard = true,
            .threeAreas = false, .rewindBarAtEnd = true, .nextFrame = 0}},
        // Three areas painted in one step (hit1, hit2, hit3), each with its sparkle.
        {"three-areas", {.frame = 0, .hideAtSetUp = kThreeSparkles, .rewindBarAtSetUp = false,
            .barTarget = 145, .atTarget = Stop, .revealGuard = true,
            .threeAreas = true, .rewindBarAtEnd = true, .nextFrame = 0}},
        // The bar starts again from its first frame and stops at the target.
        {"rewound-bar", {.frame = 0, .hideAtSetUp = {}, .rewindBarAtSetUp = true,
            .barTarget = 150, .atTarget = Stop, .revealGuard = true,
            .threeAreas = false, .rewindBarAtEnd = true, .nextFrame = 0}},
        // As rewound-bar, the bar kept where it stopped for the next step.
        {"rewound-bar-kept", {.frame = 0, .hideAtSetUp = {}, .rewindBarAtSetUp = true,
            .barTarget = 150, .atTarget = Stop, .revealGuard = true,
            .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 0}},
        // As rewound-bar, the area free to play past its end.
        {"rewound-bar-unguarded", {.frame = 0, .hideAtSetUp = {}, .rewindBarAtSetUp = true,
            .barTarget = 150, .atTarget = Stop, .revealGuard = false,
            .threeAreas = false, .rewindBarAtEnd = true, .nextFrame = 0}},
        // The last kind of step: unguarded, the bar kept.
        {"rewound-bar-last", {.frame = 0, .hideAtSetUp = {}, .rewindBarAtSetUp = true,
            .barTarget = 150, .atTarget = Stop, .revealGuard = false,
            .threeAreas = false, .rewindBarAtEnd = false, .nextFrame = 0}},
    };
    return table;
}
// clang-format on

const StepRow* PaintingStageVariant::row(std::string_view name) {
    for (const StepRow& r : stepTable())
        if (r.name == name) return &r;
    return nullptr;
}

const BrushStep* PaintingStageVariant::stepOnFrame(int frame) const {
    for (const BrushStep& step : steps) {
        if (step.frame == frame) return &step;
    }
    return nullptr;
}

}  // namespace fp
