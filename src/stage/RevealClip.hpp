#pragma once
// An area of the face being painted. Every frame's script stops the clip, so one play moves
// it on by one frame at the next tick, and the frame counts the progress; which frames carry
// no stop, show a completion overlay of the painting stage, hide the clip or stop the stage's
// `bar` is the artwork's data, turned into the frame scripts by the artwork loader.
//
// What it shows is the paint of its brush trail: the painting stage adds the path of the
// brush tip over the area, and when the step ends the rest of the area fills in within
// kFillMs. UI thread only.

#include "runtime/BrushTrail.hpp"
#include "runtime/MovieClip.hpp"

namespace fp {

class RevealClip : public runtime::MovieClip, public runtime::PaintedArea {
public:
    static constexpr double kFillMs = 300;

    // Built standing: nothing moves a reveal clip but the brush.
    RevealClip() { stop(); }

    std::string_view className() const override { return "RevealClip"; }

    // The brush tip passed from `from` to `to` (this clip's space), painting `width` across.
    void paintAlong(runtime::Point from, runtime::Point to, double width);
    // The step is over: the unpainted rest fills in, spreading from the last stroke.
    void fillRest();
    bool filling() const { return fillStartMs_ >= 0 && trail_.fill() < 1; }

    const runtime::BrushTrail& brushTrail() const override { return trail_; }

private:
    void growFill();

    runtime::BrushTrail trail_;
    double fillStartMs_ = -1;
};

}  // namespace fp
