#pragma once
// The clip that runs one level by itself: frame 1 traces the face's outline from dot to dot,
// frames 3 to 7 are the five brush steps, frame 10 is the finished face whose restart button
// leads back to the title. Frame 2 only steps in and goes on to frame 3 at once; frames 8
// and 9 are never shown. The face entry in the artwork's params (FaceEntry) gives its dots
// and steps.
//
// Leaving the level while a step's 1000 ms wait is pending cancels the wait when the stage
// leaves the display, and the wait holds the painting stage only weakly, so it never acts on
// a level that is gone. UI thread only.

#include <memory>
#include <optional>

#include "runtime/DelayHandle.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"
#include "runtime/Shape.hpp"
#include "stage/PaintPotCall.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp::runtime {
class Event;
class MouseEvent;
}  // namespace fp::runtime

namespace fp {

class PaintingStage : public runtime::MovieClip {
public:
    PaintingStage();

    std::string_view className() const override { return "PaintingStage"; }

    // Tracing state, for tests and the automation tree.
    int mFlag = 0;
    int lineFlag = 1;
    bool flag = false;
    double oldX = 0, oldY = 0;
    int linesize = 5;
    unsigned lineColor = 0x000000;

    const PaintingStageVariant& variant() const;
    // The variant of the face entry in the artwork's params (FaceEntry); throws
    // std::invalid_argument naming what is wrong with the entry.
    static PaintingStageVariant variantFor(const runtime::Value::Record& params);
    // The members its scripts reach on each frame of the variant, for the artwork loader's
    // check; the pencil symbol's tip too.
    static std::vector<runtime::RequiredMember> requiredMembers(
        const runtime::Value::Record& params);
    static constexpr std::string_view PENCIL = "PencilCursor_Move";
    static std::vector<runtime::RequiredMember> pencilMembers(const runtime::Value::Record&);

    // Neither the pencil nor a brush may catch the pointer meant for what lies beneath it.
    static void letPointerThrough(runtime::DisplayObject& o);

private:
    // Frame scripts.
    void frame1();
    void GameLevel_2();
    void brushStepFrame();
    void GameLevel_10();

    // Outline tracing.
    void followBall7(runtime::MouseEvent& event);
    void lineHandler(runtime::MouseEvent& event);
    void moveHandler();
    void upHandlerLine(runtime::MouseEvent& event);
    void checkPointHandler();
    void activePoint(runtime::MovieClip& point);
    void stopTracing();
    std::shared_ptr<runtime::MovieClip> point(int i) const;
    void drawLine(runtime::Shape& layer, double fromX, double fromY, double toX, double toY);

    // Brush steps.
    void rubBeforePickUp(runtime::MouseEvent& event);
    void onPanBrush();
    void followBall111(runtime::MouseEvent& event);
    void pickUpAgain();
    void dropBrush();  // the step is over: nothing is held
    // The brush tip moved, `touching` area i (0: hit1) of the step or not: play it and the
    // progress, or hold it.
    void paintArea(int i, runtime::MovieClip& area, bool touching);
    bool areaDone(int i) const;
    void BAREnter1();
    // The step's progress is complete: the one place a finished step is noticed.
    void completeStep();
    void PopFuntionnewNewStart();
    std::shared_ptr<runtime::MovieClip> bar() const;

    void onNextClick();
    void onRestartClick();
    void onLeaveStage(runtime::Event& event);

    mutable std::optional<PaintingStageVariant> variant_;
    const BrushStep* step_ = nullptr;
    std::shared_ptr<runtime::Shape> sp_, sp1_;
    std::shared_ptr<runtime::MovieClip> ball_mc_;
    // The current step's members; they leave with their frame.
    std::weak_ptr<runtime::DisplayObject> icon_, brush_, tip_;
    std::weak_ptr<runtime::MovieClip> hit_[3];
    std::optional<runtime::Point> lastTip_;  // stage space, the last move that painted
    bool touching_[3] = {};                  // the tip was on area i at the last move
    runtime::DelayHandle stepWait_;
    PaintPotCall pot_;   // the current step's pot, until its tap
    double rubbed_ = 0;  // rubbing over the area before the tap
    std::optional<runtime::Point> lastRub_;
};

}  // namespace fp
