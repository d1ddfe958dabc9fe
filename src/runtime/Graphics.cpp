#include "runtime/Graphics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/DisplayObject.hpp"

namespace fp::runtime {

namespace {
bool finite(std::initializer_list<double> vs) {
    for (double v : vs) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}
}  // namespace

void Graphics::push(const GraphicsCommand& c) {
    commands_.push_back(c);
    ++version_;
    boundsValid_ = false;
    if (owner_) owner_->markChanged();
}

void Graphics::clear() {
    if (commands_.empty()) return;
    commands_.clear();
    ++version_;
    boundsValid_ = false;
    if (owner_) owner_->markChanged();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::LineStyle};
    c.v[0] = std::isfinite(thickness) && thickness >= 0 ? thickness
                                                        : std::numeric_limits<double>::quiet_NaN();
    c.color = color & 0xFFFFFF;
    c.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1;
    push(c);
}

void Graphics::lineStyle() {
    lineStyle(std::numeric_limits<double>::quiet_NaN());
}

void Graphics::moveTo(double x, double y) {
    if (!finite({x, y})) return;
    GraphicsCommand c{GraphicsCommand::Kind::MoveTo};
    c.v[0] = x;
    c.v[1] = y;
    push(c);
}

void Graphics::lineTo(double x, double y) {
    if (!finite({x, y})) return;
    GraphicsCommand c{GraphicsCommand::Kind::LineTo};
    c.v[0] = x;
    c.v[1] = y;
    push(c);
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
    GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
    c.color = color & 0xFFFFFF;
    c.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1;
    push(c);
}

void Graphics::endFill() {
    push(GraphicsCommand{GraphicsCommand::Kind::EndFill});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!finite({x, y, width, height})) return;
    GraphicsCommand c{GraphicsCommand::Kind::Rect};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = width;
    c.v[3] = height;
    push(c);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (ellipseHeight < 0) ellipseHeight = ellipseWidth;
    if (!finite({x, y, width, height, ellipseWidth, ellipseHeight})) return;
    GraphicsCommand c{GraphicsCommand::Kind::RoundRect};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = width;
    c.v[3] = height;
    c.v[4] = std::max(0.0, ellipseWidth);
    c.v[5] = std::max(0.0, ellipseHeight);
    push(c);
}

void Graphics::drawCircle(double x, double y, double radius) {
    if (!finite({x, y, radius}) || radius < 0) return;
    GraphicsCommand c{GraphicsCommand::Kind::Circle};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = radius;
    push(c);
}

void Graphics::include(const Rect& r) const {
    bounds_ = bounds_.united(r);
}

Rect Graphics::bounds() const {
    if (boundsValid_) return bounds_;
    bounds_ = Rect{};
    double half = 0;  // half the current line thickness; 0 without a line
    double penX = 0, penY = 0;
    auto box = [&](double l, double t, double r, double b) {
        l -= half;
        t -= half;
        r += half;
        b += half;
        // Keep thin horizontal or vertical hairlines from vanishing.
        if (r <= l) r = l + 1e-9;
        if (b <= t) b = t + 1e-9;
        include(Rect{l, t, r - l, b - t});
    };
    for (const auto& c : commands_) {
        switch (c.kind) {
            case GraphicsCommand::Kind::LineStyle:
                half = std::isnan(c.v[0]) ? 0 : c.v[0] / 2;
                break;
            case GraphicsCommand::Kind::MoveTo:
                penX = c.v[0];
                penY = c.v[1];
                break;
            case GraphicsCommand::Kind::LineTo:
                box(std::min(penX, c.v[0]), std::min(penY, c.v[1]), std::max(penX, c.v[0]),
                    std::max(penY, c.v[1]));
                penX = c.v[0];
                penY = c.v[1];
                break;
            case GraphicsCommand::Kind::Rect:
            case GraphicsCommand::Kind::RoundRect: {
                double l = std::min(c.v[0], c.v[0] + c.v[2]);
                double t = std::min(c.v[1], c.v[1] + c.v[3]);
                box(l, t, l + std::abs(c.v[2]), t + std::abs(c.v[3]));
                break;
            }
            case GraphicsCommand::Kind::Circle:
                box(c.v[0] - c.v[2], c.v[1] - c.v[2], c.v[0] + c.v[2], c.v[1] + c.v[2]);
                break;
            case GraphicsCommand::Kind::BeginFill:
            case GraphicsCommand::Kind::EndFill:
                break;
        }
    }
    boundsValid_ = true;
    return bounds_;
}

}  // namespace fp::runtime
