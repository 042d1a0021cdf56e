#pragma once
#include <algorithm>

#include "engine/gfx/Point.h"

namespace engine::gfx {

// An axis-aligned rectangle; bounds of display objects are given in this form.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    // Right and bottom edges.
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // True when the point lies inside or on the edge.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px <= x + width && py <= y + height;
    }
    bool contains(Point p) const { return contains(p.x, p.y); }
    // True when the two share an area of positive size (touching edges do not count).
    bool overlaps(const Rectangle& o) const {
        return std::max(x, o.x) < std::min(right(), o.right()) && std::max(y, o.y) < std::min(bottom(), o.bottom());
    }
    // The smallest rectangle holding both.
    Rectangle united(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // The part both cover (zero-sized where they do not meet).
    Rectangle intersected(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        return {l, t, std::max(0.0, std::min(right(), o.right()) - l), std::max(0.0, std::min(bottom(), o.bottom()) - t)};
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace engine::gfx
