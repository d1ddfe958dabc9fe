#pragma once
// An area of the face being painted: frame k of N shows k/N of the paint. Every frame's
// script stops the clip, so one play moves it on by one frame at the next tick; which frames
// carry no stop, show a completion overlay of the painting stage, hide the clip or stop the
// stage's `bar` is the artwork's data, turned into the frame scripts by the artwork loader.

#include "runtime/MovieClip.hpp"

namespace fp {

class RevealClip : public runtime::MovieClip {
public:
    // Built standing: nothing moves a reveal clip but the brush.
    RevealClip() { stop(); }

    std::string_view className() const override { return "RevealClip"; }
};

}  // namespace fp
