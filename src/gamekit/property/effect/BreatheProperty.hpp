#pragma once
// Endless pulsing: the ui's scale grows to 1.1 times its value over 1.2 s, then shrinks by
// the same factor over 1.5 s, both quadratic ease-in-out, and again. Each phase takes its
// target from the scale it starts at, so a scale change made by someone else moves the base.
// Disposing stops every tween of the ui (whoever started it) and clears the ui.

#include "gamekit/property/core/PropertyBase.hpp"

namespace fp {

class BreatheProperty : public PropertyBase {
public:
    static constexpr double kFactor = 1.1;
    static constexpr double kInSeconds = 1.2;
    static constexpr double kOutSeconds = 1.5;

    BreatheProperty() = default;

protected:
    void init() override;
    void dispose() override;

private:
    void zoomIn();
    void zoomOut();
    void scaleTo(double sx, double sy, double seconds, void (BreatheProperty::*next)());
};

}  // namespace fp
