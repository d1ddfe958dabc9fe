#pragma once
// What sets one face's painting stage apart: its number of outline dots, what Next_btn
// does, the debug line of the restart, and its five brush steps, each one row of the step
// table below. A face's entry (FaceEntry) names them; the painting stage's scripts read
// nothing else about which face they run.

#include <array>
#include <string>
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

// One row of the step table: how a step plays, wherever it stands in a face.
struct StepRow {
    std::string_view name;
    BrushStep step;  // frame and nextFrame are the face's to give
};

struct PaintingStageVariant {
    static constexpr int kMinPoints = 3;
    static constexpr int kMaxPoints = 15;  // the stage has dots p1 ... p15 at most
    static constexpr int kSteps = 5;       // the brush frames 3 to 7
    static constexpr int kFirstStepFrame = 3;
    static constexpr int kFinishFrame = 10;
    static constexpr int kRevealGuardFrame = 150;
    static constexpr int kAreaDoneFrame = 100;  // `hit2`/`hit3` of the three-area step
    static constexpr int kBarEndFrame = 300;
    static constexpr double kStepWaitMs = 1000;

    int points;
    bool nextGoesOn;             // a click on Next_btn at frame 2 goes to frame 3
    std::string restartLogLine;  // empty: none
    std::array<BrushStep, kSteps> steps;

    // Every row a face may name.
    static const std::vector<StepRow>& stepTable();
    static const StepRow* row(std::string_view name);
    // The step played on `frame`, or none.
    const BrushStep* stepOnFrame(int frame) const;
};

}  // namespace fp
