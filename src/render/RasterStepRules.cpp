#include "render/RasterStepRules.hpp"

#include <cmath>

namespace fp::render::RasterSteps {

double stepFor(double longerSide) {
    if (longerSide <= kSmallSide) return kSmallStep;
    return longerSide <= kFineMaxSide ? kFineStep : kTolerance;
}

double centredStepFor(double longerSide) {
    const double step = stepFor(longerSide);
    return step == kTolerance && longerSide <= kWideMaxSide ? kWideStep : step;
}

long bucketOf(double scale, double base, double step) {
    return std::lround(std::log(scale / base) / std::log1p(step));
}

double scaleOf(long bucket, double base, double step) {
    return bucket == 0 ? base : base * std::exp(double(bucket) * std::log1p(step));
}

Origin wholeOrigin(const runtime::Matrix& m, double scaleX, double scaleY, double middleX,
                   double middleY) {
    return {std::lround(m.tx + middleX * (m.a - scaleX)),
            std::lround(m.ty + middleY * (m.d - scaleY))};
}

}  // namespace fp::render::RasterSteps
