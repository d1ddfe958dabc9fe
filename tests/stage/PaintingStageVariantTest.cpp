// The variant table of the painting stage, row by row against the steps as they must play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/PaintingStageVariant.hpp"

namespace fp {
namespace {

using enum BarAtTarget;
using Names = std::vector<std::string_view>;

struct Expected {
    int points;
    bool nextGoesOn;
    std::string_view log;
    BarAtTarget atTarget[5];
    bool guard[5];
    bool rewindAtEnd[5];
};

const Expected kVariants[] = {
    {15,
     false,
     "level1 showAd",
     {GoTo300, Untouched, GoTo300, Stop, Stop},
     {true, true, true, true, false},
     {true, true, true, true, false}},
    {14,
     true,
     "level1 showAd",
     {Untouched, Stop, GoTo300, Stop, Stop},
     {true, true, true, true, false},
     {true, true, true, false, false}},
    {13,
     true,
     "",
     {GoTo300, Untouched, GoTo300, Stop, Stop},
     {true, true, true, false, false},
     {true, true, true, true, false}},
    {12,
     true,
     "",
     {Untouched, Untouched, GoTo300, Stop, Stop},
     {true, true, true, false, false},
     {true, true, true, false, false}},
};

TEST(PaintingStageVariant, EachVariantPlaysItsOwnStepTable) {
    for (const Expected& e : kVariants) {
        SCOPED_TRACE(e.points);
        const PaintingStageVariant& v = PaintingStageVariant::forPoints(e.points);
        EXPECT_EQ(v.points, e.points);
        EXPECT_EQ(v.nextGoesOn, e.nextGoesOn);
        EXPECT_EQ(v.restartLogLine, e.log);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            const BrushStep& s = v.steps[k];
            EXPECT_EQ(s.frame, k + 3);
            EXPECT_EQ(s.nextFrame, k == 4 ? 10 : k + 4) << "frames 8 and 9 are never shown";
            EXPECT_EQ(s.atTarget, e.atTarget[k]);
            EXPECT_EQ(s.revealGuard, e.guard[k]);
            EXPECT_EQ(s.rewindBarAtEnd, e.rewindAtEnd[k]);
            EXPECT_EQ(s.rewindBarAtSetUp, k >= 3) << "steps 4 and 5 rewind bar when they start";
            const bool threeAreas = e.points == 14 && k == 1;
            EXPECT_EQ(s.threeAreas, threeAreas);
            EXPECT_EQ(s.barTarget, threeAreas ? 145 : 150);
            const Names overlays = k >= 3       ? Names{}
                                   : threeAreas ? Names{"mcsp1", "mcsp2", "mcsp3"}
                                                : Names{"mcsp1"};
            EXPECT_EQ(s.hideAtSetUp, overlays);
        }
    }
}

TEST(PaintingStageVariant, AnUnknownPointCountPlaysTheFifteenPointStage) {
    for (int points : {0, -3, 11, 16, 1000}) {
        EXPECT_EQ(PaintingStageVariant::forPoints(points).points, 15) << points;
    }
}

TEST(PaintingStageVariant, StepsAreFoundByTheirFrameOnly) {
    const PaintingStageVariant& v = PaintingStageVariant::forPoints(13);
    for (int frame : {1, 2, 8, 9, 10}) EXPECT_EQ(v.stepOnFrame(frame), nullptr) << frame;
    for (int frame = 3; frame <= 7; ++frame) EXPECT_EQ(v.stepOnFrame(frame)->frame, frame);
}

}  // namespace
}  // namespace fp
