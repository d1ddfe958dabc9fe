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

bool pixelForPixel(const runtime::Matrix& m, double scaleX, double scaleY) {
    constexpr double kCrumb = 1e-9;
    return std::abs(m.b) < kCrumb * scaleX && std::abs(m.c) < kCrumb * scaleY && m.a > 0 &&
           m.d > 0 && std::abs(m.a / scaleX - 1) < kCrumb && std::abs(m.d / scaleY - 1) < kCrumb;
}

bool copiedWhole(const runtime::Matrix& m, double scaleX, double scaleY, bool fine) {
    if (!fine) return pixelForPixel(m, scaleX, scaleY);
    runtime::Matrix own = m;
    own.a = scaleX;
    own.d = scaleY;
    return m.a > 0 && m.d > 0 && pixelForPixel(own, scaleX, scaleY);
}

Origin wholeOrigin(const runtime::Matrix& m, double scaleX, double scaleY, double middleX,
                   double middleY) {
    return {std::lround(m.tx + middleX * (m.a - scaleX)),
            std::lround(m.ty + middleY * (m.d - scaleY))};
}

}  // namespace fp::render::RasterSteps
