#pragma once
// A point or a vector in some coordinate space, in that space's units.

namespace fp::runtime {

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace fp::runtime
