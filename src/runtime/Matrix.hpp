#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (y grows downwards).

#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::runtime {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate clockwise by `degrees`, then move by (x, y).
    static Matrix compose(double x, double y, double scaleX, double scaleY, double degrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The bounding box of the rectangle's four transformed corners.
    Rect apply(const Rect& r) const;
    // This transform applied after `inner`: (this * inner)(p) == this(inner(p)).
    Matrix operator*(const Matrix& inner) const;
    // The inverse; one that cannot be inverted (a zero scale) gives all zeros.
    Matrix inverted() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace fp::runtime
