#pragma once
// The paint pot of a brush step while it waits for its tap: it breathes as the title's play
// button does, and `callForAttention` makes it hop with a small sound, so that a child who
// rubs the face before picking the brush up is shown where to tap first. A call while the
// last hop is still under way is let by. UI thread only.

#include <memory>

namespace fp::runtime {
class InteractiveObject;
}

namespace fp {

class PaintPotCall {
public:
    static constexpr double kHopHeight = 34;       // stage units
    static constexpr double kHopUpSeconds = 0.14;  // then down in a bounce
    static constexpr double kHopDownSeconds = 0.36;

    // Starts breathing `pot`; the pot it waited with before is let go.
    void wait(const std::shared_ptr<runtime::InteractiveObject>& pot);
    // One hop and its sound, unless a hop is under way.
    void callForAttention();
    // The pot was tapped or the step left: no more breathing or hops.
    void release();

private:
    std::weak_ptr<runtime::InteractiveObject> pot_;
    double restY_ = 0;
    double hopEndsAt_ = 0;  // clock ms
};

}  // namespace fp
