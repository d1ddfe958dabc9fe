#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

using enum BarAtTarget;

constexpr int kPoints[] = {15, 14, 13, 12};

// Steps 3 to 5 are alike in every variant but for the guard of step 4 and the rewind at its
// end; steps 1 and 2 differ in what happens to `bar` and in the three-area step.
PaintingStageVariant make(int points) {
    const bool p15 = points == 15, p14 = points == 14, p13 = points == 13;
    const bool oddKind = p15 || p13;  // the 15- and 13-point stages share their bar moves
    PaintingStageVariant v{
        points,
        !p15,
        (p15 || p14) ? "level1 showAd" : "",
        {{
            {3, {"mcsp1"}, false, 150, oddKind ? GoTo300 : Untouched, true, false, true, 4},
            {4,
             p14 ? std::vector<std::string_view>{"mcsp1", "mcsp2", "mcsp3"}
                 : std::vector<std::string_view>{"mcsp1"},
             false, p14 ? 145 : 150, p14 ? Stop : Untouched, true, p14, true, 5},
            {5, {"mcsp1"}, false, 150, GoTo300, true, false, true, 6},
            {6, {}, true, 150, Stop, oddKind, false, oddKind, 7},
            {7, {}, true, 150, Stop, false, false, false, 10},
        }},
    };
    return v;
}

}  // namespace

const PaintingStageVariant& PaintingStageVariant::forPoints(int points) {
    static const std::array<PaintingStageVariant, 4> table = {make(15), make(14), make(13),
                                                              make(12)};
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (kPoints[i] == points) return table[i];
    }
    return table[0];
}

const BrushStep* PaintingStageVariant::stepOnFrame(int frame) const {
    for (const BrushStep& step : steps) {
        if (step.frame == frame) return &step;
    }
    return nullptr;
}

}  // namespace fp
