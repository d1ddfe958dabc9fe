#pragma once
// Easing curves for tweens (tweeny's): progress 0..1 in, eased progress out.

#include <string_view>

namespace fp::runtime {

enum class Easing {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
};

// The curve used when none is named.
constexpr Easing kDefaultEasing = Easing::QuadOut;

double ease(Easing curve, double progress);
// By name ("linear", "quadInOut", "quadraticInOut", "easeInOutQuad", ...; case-insensitive);
// unknown names give the default.
Easing easingByName(std::string_view name);

}  // namespace fp::runtime
