#pragma once
#include <vector>

namespace engine::anim {

// A point of a motion curve, in the coordinates of the moved object's parent.
struct CurvePoint {
    double x = 0;
    double y = 0;
};

// A path from the object's position at the tween's start to the last of the given
// points. With THROUGH the path passes through every given point (a smooth spline);
// with CONTROL the inner points pull the path like Bezier control points (one inner
// point gives a quadratic curve, two a cubic one).
class CurvePath {
public:
    enum class Kind { THROUGH, CONTROL };

    CurvePath() = default;
    CurvePath(std::vector<CurvePoint> points, Kind kind) : points(std::move(points)), kind(kind) {}

    // Fixes the start of the path (the object's position when its tween starts).
    void setStart(CurvePoint start);
    // The point at ratio t (0 = start, 1 = last point).
    CurvePoint at(double t) const;
    // The direction of travel at ratio t, in radians (for objects turned along the path).
    double angleAt(double t) const;
    // The last given point, where the path ends.
    CurvePoint endPoint() const { return points.empty() ? CurvePoint{} : points.back(); }
    // True when the path has an end point.
    bool isEmpty() const { return points.empty(); }

private:
    CurvePoint tangentAt(double t) const;

    std::vector<CurvePoint> points;  // the given points, without the start
    std::vector<CurvePoint> all;     // start, then the given points
    Kind kind = Kind::THROUGH;
};

}  // namespace engine::anim
