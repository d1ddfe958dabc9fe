#pragma once
// One running tween: some of an object's width, height, scaleX, scaleY, alpha, x and y,
// moved from their values at the start to targets over a duration, along an easing
// curve; then the completion routine. Made by TweenManager; the handle can stop it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/Easing.hpp"

namespace fp::runtime {

class DisplayObject;

enum class TweenProperty { Width, Height, ScaleX, ScaleY, Alpha, X, Y };
constexpr int kTweenPropertyCount = 7;

// Targets of a tween; unset ones are left alone.
struct TweenTargets {
    std::optional<double> width = {};
    std::optional<double> height = {};
    std::optional<double> scaleX = {};
    std::optional<double> scaleY = {};
    std::optional<double> alpha = {};
    std::optional<double> x = {};
    std::optional<double> y = {};
};

// The size factor of an object whose size and scale tweens compose (see TweenManager).
struct TweenSizeLayer {
    const DisplayObject* object = nullptr;
    std::weak_ptr<DisplayObject> life;
    double restWidth = 0, restHeight = 0;  // the object's size when the factor began
    double factorX = 1, factorY = 1;
};

class Tween {
public:
    // Ends the tween where it stands, without its completion routine, and lets go of its
    // target and completion owner.
    void stop() {
        stopped_ = true;
        target_.reset();
        completionOwner_.reset();
        onComplete_ = nullptr;
    }
    bool active() const { return !stopped_ && !finished_; }
    // Whether the tween still moves that property (a newer one may have taken it over).
    bool moves(TweenProperty p) const { return has_[static_cast<int>(p)]; }
    const std::shared_ptr<DisplayObject>& target() const { return target_; }

private:
    friend class TweenManager;

    std::shared_ptr<DisplayObject> target_;
    double startMs_ = 0;
    double durationMs_ = 0;
    Easing easing_ = kDefaultEasing;
    bool has_[kTweenPropertyCount] = {};
    double from_[kTweenPropertyCount] = {};
    double to_[kTweenPropertyCount] = {};
    std::function<void()> onComplete_;
    std::shared_ptr<const void> completionOwner_;
    std::shared_ptr<TweenSizeLayer> layer_;  // set when its size and scale compose
    bool stopped_ = false;
    bool finished_ = false;
};

}  // namespace fp::runtime
