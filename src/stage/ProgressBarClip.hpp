#pragma once
// The progress of a brush step: frame k of N shows k/N of the fill. Like a reveal clip it
// moves one frame per start: every frame stops it, so a play carries it on by exactly one
// frame at the next tick, and the progress follows the brush rather than the clock. It never
// starts by itself.

#include "runtime/MovieClip.hpp"

namespace fp {

class ProgressBarClip : public runtime::MovieClip {
public:
    ProgressBarClip() {
        stop();
        addFrameScript(1, &ProgressBarClip::holdOnEveryFrame);
    }

    std::string_view className() const override { return "ProgressBarClip"; }

private:
    // Runs on the first arrival, when the frame count is known.
    void holdOnEveryFrame() {
        for (int frame = 1; frame <= totalFrames(); ++frame) {
            addFrameScript(frame, [this] { stop(); });
        }
        stop();
    }
};

}  // namespace fp
