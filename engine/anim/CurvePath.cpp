#include "engine/anim/CurvePath.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {
CurvePoint lerp(CurvePoint a, CurvePoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// De Casteljau: the Bezier curve of every point in turn.
CurvePoint bezier(std::vector<CurvePoint> p, double t) {
    for (std::size_t n = p.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i) p[i] = lerp(p[i], p[i + 1], t);
    return p.empty() ? CurvePoint{} : p[0];
}

// A Catmull-Rom segment from p1 to p2 with neighbours p0 and p3.
CurvePoint catmull(CurvePoint p0, CurvePoint p1, CurvePoint p2, CurvePoint p3, double t) {
    auto axis = [t](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (-a + 3 * b - 3 * c + d) * t * t * t);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}
}  // namespace

void CurvePath::setStart(CurvePoint start) {
    all.clear();
    all.push_back(start);
    all.insert(all.end(), points.begin(), points.end());
}

CurvePoint CurvePath::at(double t) const {
    if (all.empty()) return {};
    if (all.size() == 1) return all[0];
    if (kind == Kind::CONTROL) return bezier(all, t);
    if (all.size() == 3) {
        // One point to pass through: the quadratic curve that meets it half-way.
        CurvePoint mid = all[1];
        CurvePoint control{2 * mid.x - (all[0].x + all[2].x) / 2, 2 * mid.y - (all[0].y + all[2].y) / 2};
        return bezier({all[0], control, all[2]}, t);
    }
    // Several points: one spline segment per pair, each taking an equal share of time.
    const std::size_t segments = all.size() - 1;
    double scaled = std::clamp(t, 0.0, 1.0) * static_cast<double>(segments);
    std::size_t i = std::min(static_cast<std::size_t>(scaled), segments - 1);
    double local = scaled - static_cast<double>(i);
    if (t < 0 || t > 1) {
        // Overshooting eases run past the ends along the end segments.
        i = t < 0 ? 0 : segments - 1;
        local = t < 0 ? t * static_cast<double>(segments) : 1 + (t - 1) * static_cast<double>(segments);
    }
    CurvePoint p0 = all[i == 0 ? 0 : i - 1];
    CurvePoint p3 = all[std::min(i + 2, segments)];
    return catmull(p0, all[i], all[i + 1], p3, local);
}

CurvePoint CurvePath::tangentAt(double t) const {
    const double h = 1e-4;
    double a = std::clamp(t - h, 0.0, 1.0), b = std::clamp(t + h, 0.0, 1.0);
    if (b <= a) return {0, 0};
    CurvePoint pa = at(a), pb = at(b);
    return {pb.x - pa.x, pb.y - pa.y};
}

double CurvePath::angleAt(double t) const {
    CurvePoint d = tangentAt(t);
    return std::atan2(d.y, d.x);
}

}  // namespace engine::anim
