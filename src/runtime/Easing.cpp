#include "runtime/Easing.hpp"

#include <tweeny/tweeny.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace fp::runtime {

namespace {

template <class Curve>
double run(const Curve& curve, double p) {
    return curve.run(static_cast<float>(p), 0.0, 1.0);
}

struct Named {
    const char* name;
    const char* alias;
    Easing curve;
};

// Lower-case names; "quadraticinout" and "easeinoutquad" spellings map here too.
constexpr Named kNames[] = {
    {.name = "linear", .alias = "linear", .curve = Easing::Linear},
    {.name = "quadin", .alias = "quadraticin", .curve = Easing::QuadIn},
    {.name = "quadout", .alias = "quadraticout", .curve = Easing::QuadOut},
    {.name = "quadinout", .alias = "quadraticinout", .curve = Easing::QuadInOut},
    {.name = "cubicin", .alias = "cubicin", .curve = Easing::CubicIn},
    {.name = "cubicout", .alias = "cubicout", .curve = Easing::CubicOut},
    {.name = "cubicinout", .alias = "cubicinout", .curve = Easing::CubicInOut},
    {.name = "sinein", .alias = "sinusoidalin", .curve = Easing::SineIn},
    {.name = "sineout", .alias = "sinusoidalout", .curve = Easing::SineOut},
    {.name = "sineinout", .alias = "sinusoidalinout", .curve = Easing::SineInOut},
    {.name = "backin", .alias = "backin", .curve = Easing::BackIn},
    {.name = "backout", .alias = "backout", .curve = Easing::BackOut},
    {.name = "backinout", .alias = "backinout", .curve = Easing::BackInOut},
    {.name = "elasticout", .alias = "elasticout", .curve = Easing::ElasticOut},
    {.name = "bounceout", .alias = "bounceout", .curve = Easing::BounceOut},
};

}  // namespace

double ease(Easing curve, double p) {
    p = std::clamp(p, 0.0, 1.0);
    if (p >= 1) return 1;
    using namespace tweeny;
    switch (curve) {
        case Easing::Linear:
            return run(easing::linear, p);
        case Easing::QuadIn:
            return run(easing::quadraticIn, p);
        case Easing::QuadOut:
            return run(easing::quadraticOut, p);
        case Easing::QuadInOut:
            return run(easing::quadraticInOut, p);
        case Easing::CubicIn:
            return run(easing::cubicIn, p);
        case Easing::CubicOut:
            return run(easing::cubicOut, p);
        case Easing::CubicInOut:
            return run(easing::cubicInOut, p);
        case Easing::SineIn:
            return run(easing::sinusoidalIn, p);
        case Easing::SineOut:
            return run(easing::sinusoidalOut, p);
        case Easing::SineInOut:
            return run(easing::sinusoidalInOut, p);
        case Easing::BackIn:
            return run(easing::backIn, p);
        case Easing::BackOut:
            return run(easing::backOut, p);
        case Easing::BackInOut:
            return run(easing::backInOut, p);
        case Easing::ElasticOut:
            return run(easing::elasticOut, p);
        case Easing::BounceOut:
            return run(easing::bounceOut, p);
    }
    return p;
}

Easing easingByName(std::string_view name) {
    std::string key;
    for (char c : name)
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // "easeInOutQuad" -> "quadinout"
    if (key.rfind("ease", 0) == 0) {
        std::string rest = key.substr(4);
        for (const char* dir : {"inout", "in", "out"}) {
            std::string d = dir;
            if (rest.rfind(d, 0) == 0) {
                key = rest.substr(d.size()) + d;
                break;
            }
        }
    }
    for (const auto& n : kNames) {
        if (key == n.name || key == n.alias) return n.curve;
    }
    return kDefaultEasing;
}

}  // namespace fp::runtime
