#pragma once
// Runs tweens on the clock, one step per tick (the last phase of a tick).
//
// A tween starts from the properties' current values. A newer tween of a property on an
// object takes that property over from older tweens of the object; an older tween left
// with nothing to move ends without its completion routine. A running tween keeps its
// target, and the owner of its completion routine, alive until it ends or is stopped.
// On the last step the targets are set exactly, the tween ends, then its completion runs
// (which may start the next tween).
//
// Size over scale: a size tween (width, height) of an object whose scale is being tweened
// (a press on a pulsing button) composes with it instead of overwriting it. From then on
// the object keeps a size factor: its size tweens move the factor, measured against the
// object's size when the factor began, and its scale tweens move the scale under it, so the
// object shows their product and both motions go on. UI thread only.

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/Tween.hpp"

namespace fp::runtime {

class TweenManager {
public:
    // The frame loop's own (Ticker owns it).
    static TweenManager& instance();

    std::shared_ptr<Tween> to(const std::shared_ptr<DisplayObject>& target, double seconds,
                              const TweenTargets& targets, Easing easing = kDefaultEasing,
                              std::function<void()> onComplete = {});
    // Completion calls owner->fn(); the owner is kept alive while the tween runs.
    template <class O, class F>
    requires std::is_member_function_pointer_v<F> std::shared_ptr<Tween> to(
        const std::shared_ptr<DisplayObject>& target, double seconds, const TweenTargets& targets,
        Easing easing, const std::shared_ptr<O>& owner, F fn) {
        O* raw = owner.get();
        auto t = to(target, seconds, targets, easing, [raw, fn] { (raw->*fn)(); });
        if (t) t->completionOwner_ = owner;
        return t;
    }

    // Stops every running tween of the object, without completion routines.
    void killTweensOf(const DisplayObject* target);
    bool isTweening(const DisplayObject* target) const;
    void step(double nowMs);
    // Stops everything (tests).
    void clear();
    std::size_t activeCount() const;

private:
    static void apply(Tween& t, double eased);
    std::shared_ptr<TweenSizeLayer> layerOf(const DisplayObject* target) const;
    std::shared_ptr<TweenSizeLayer> startLayer(const std::shared_ptr<DisplayObject>& target);

    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<TweenSizeLayer>> layers_;
    std::vector<std::shared_ptr<Tween>> pass_;
};

}  // namespace fp::runtime
