#pragma once
#include "engine/gfx/Point.h"
#include "engine/gfx/Rectangle.h"

namespace engine::gfx {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The point transformed by this matrix.
    Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transform(Point p) const { return transform(p.x, p.y); }
    // This transform followed by other (other applied last).
    Matrix then(const Matrix& o) const {
        return {a * o.a + b * o.c,           a * o.b + b * o.d,
                c * o.a + d * o.c,           c * o.b + d * o.d,
                tx * o.a + ty * o.c + o.tx,  tx * o.b + ty * o.d + o.ty};
    }
    // The inverse; the identity when the matrix cannot be inverted (an object scaled to 0).
    Matrix inverted() const;
    // The axis-aligned bounds of the rectangle after transformation.
    Rectangle transformRect(const Rectangle& r) const;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);
};

}  // namespace engine::gfx
