/*
 * Inverts, bounds and builds affine transforms for the display code.
 */
#include "engine/gfx/Matrix.h"

#include <algorithm>
#include <cmath>

namespace engine::gfx {

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A zero or non-finite determinant would spread infinities or NaN through the result.
    if (det == 0 || !std::isfinite(det)) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // All four corners are needed, since rotation or mirroring can make any of them the extreme
    // one.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

Matrix Matrix::rotation(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1).
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace engine::gfx
