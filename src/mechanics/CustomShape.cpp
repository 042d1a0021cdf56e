/*
 * Computes bubble positions in two independent ways. getfixPositions chooses by count between a
 * fixed pattern and regular blocks. randomPoints runs layOut up to four times, and layOut keeps a
 * drawn point when it is outside the blocked corner and far enough from the points kept so far.
 * The first three runs may give up; the last one fills instead, so the list ends up full.
 */
#include "mechanics/CustomShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "maths/Random.h"

namespace zumora {

namespace {

using Point = CustomShape::Point;

bool inBlockedCorner(const Point& p) { return p.x < 70 && p.y < 300; }

// With nothing kept yet the result is infinity, so the first point outside the corner passes
// whatever the minimum distance is.
double nearestDistance(const Point& p, const std::vector<Point>& kept) {
    double best = std::numeric_limits<double>::infinity();
    for (const Point& q : kept) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
    return best;
}

Point drawPoint(double width, double height) {
    auto& random = engine::core::RandomSource::current();
    double x = std::ceil(random.next() * width);
    double y = std::ceil(random.next() * height);
    return {x, y};
}

// Tries to lay out n points; when allowFill is set, a point that does not fit within the draw
// bound is replaced by the best-spaced candidate seen instead of giving up.
bool layOut(std::size_t n, double width, double height, double minDistance, bool allowFill,
            std::vector<Point>& kept, std::size_t& filled) {
    kept.clear();
    while (kept.size() < n) {
        Point best{};
        bool haveBest = false;
        // Below every real distance, so even a candidate lying exactly on a kept point (spacing 0)
        // beats having none.
        double bestSpacing = -1;
        bool placed = false;
        for (int draw = 0; draw < CustomShape::DRAWS_PER_POINT; ++draw) {
            Point p = drawPoint(width, height);
            if (inBlockedCorner(p)) {
                if (!haveBest) best = p;  // a box that is all corner still yields something
                continue;
            }
            double spacing = nearestDistance(p, kept);
            if (spacing >= minDistance) {
                kept.push_back(p);
                placed = true;
                break;
            }
            if (spacing > bestSpacing) {
                bestSpacing = spacing;
                best = p;
                haveBest = true;
            }
        }
        if (placed) continue;
        // Giving up leaves a partial list in kept; the next run clears it first.
        if (!allowFill) return false;
        kept.push_back(best);
        ++filled;
    }
    return true;
}

}  // namespace

std::vector<Point> CustomShape::getfixPositions(std::size_t n) {
    std::vector<Point> pattern;
    for (std::size_t i = 0; i < 9; ++i) pattern.push_back({gridXArr[i], gridYArr[i]});
    std::vector<Point> shuffled = Random::shuffleArray(pattern);

    std::vector<Point> out;
    // Three bubbles use pattern points 0, 3 and 5: (325, 385), (509, 495) and (323, 609). The
    // shuffled copy serves just the other counts below 9.
    if (n == 3) {
        for (std::size_t i : {0u, 3u, 5u}) out.push_back({gridXArr[i], gridYArr[i]});
    } else if (n < 9) {
        out.assign(shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(n));
    } else if (n == 9) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) out.push_back({360.0 + 140 * col, 330.0 + 140 * row});
    } else {
        // Integer division drops the remainder: n = 10 gives 2 columns and 8 points, at x 300 and
        // 440 and y 270 to 690.
        std::size_t columns = n / 4;
        for (std::size_t row = 0; row < 4; ++row)
            for (std::size_t col = 0; col < columns; ++col)
                out.push_back({300.0 + 140 * static_cast<double>(col), 270.0 + 140 * static_cast<double>(row)});
    }
    return out;
}

std::vector<Point> CustomShape::randomPoints(std::size_t n, double width, double height, double minDistance) {
    std::vector<Point> kept;
    std::size_t filled = 0;
    for (int attempt = 0; attempt <= LAYOUT_RESTARTS; ++attempt) {
        bool last = attempt == LAYOUT_RESTARTS;
        if (layOut(n, width, height, minDistance, last, kept, filled)) break;
    }
    // filled can grow only in the last run, since the earlier ones return false before counting.
    if (filled > 0) {
        engine::core::Trace::log("layout", "randomPoints: " + std::to_string(filled) + " of " + std::to_string(n) +
                                               " points placed closer than the minimum distance");
    }
    return kept;
}

}  // namespace zumora
