#pragma once
// What sets the four painting stages apart: the number of outline points, what Next_btn
// does, the debug line of the restart, and the five brush steps. One table row per variant;
// the painting stage's scripts read nothing else about which face they run.

#include <array>
#include <string_view>
#include <vector>

namespace fp {

// What a brush step does to the progress clip `bar` when it reaches the step's target.
enum class BarAtTarget { Untouched, Stop, GoTo300 };

struct BrushStep {
    int frame;                                  // the painting stage frame of the step
    std::vector<std::string_view> hideAtSetUp;  // overlays hidden by the set-up
    bool rewindBarAtSetUp;                      // the set-up sends `bar` to frame 1 instead
    int barTarget;                              // `bar` frame that ends the step
    BarAtTarget atTarget;
    bool revealGuard;     // `hit1` is held on its frame 150
    bool threeAreas;      // `hit2` and `hit3` are painted too
    bool rewindBarAtEnd;  // after the 1000 ms wait, before moving on
    int nextFrame;
};

struct PaintingStageVariant {
    static constexpr int kMaxPoints = 15;
    static constexpr int kRevealGuardFrame = 150;
    static constexpr int kAreaDoneFrame = 100;  // `hit2`/`hit3` of the three-area step
    static constexpr int kBarEndFrame = 300;
    static constexpr double kStepWaitMs = 1000;

    int points;
    bool nextGoesOn;                  // a click on Next_btn at frame 2 goes to frame 3
    std::string_view restartLogLine;  // empty: none
    std::array<BrushStep, 5> steps;

    // The variant with that many points; any other number gets the 15-point stage.
    static const PaintingStageVariant& forPoints(int points);
    // The step played on `frame`, or none.
    const BrushStep* stepOnFrame(int frame) const;
};

}  // namespace fp
