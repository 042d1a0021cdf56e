#pragma once
#include <cstddef>
#include <vector>

namespace zumora {

// Where the sorting mechanic, the drag-pair mechanic and the bonus round put their bubbles:
// a fixed nine-point pattern, regular blocks, and random points kept apart.
class CustomShape {
public:
    CustomShape() = delete;

    // One position: design units of the screen (getfixPositions) or of the caller's box
    // (randomPoints).
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    // The nine-point pattern, index by index.
    static inline constexpr double gridXArr[9] = {325, 697, 180, 509, 885, 323, 683, 509, 509};
    static inline constexpr double gridYArr[9] = {385, 385, 479, 495, 481, 609, 599, 700, 285};

    // Draws a point may take before the layout is started again; a few restarts, and then the
    // list is filled with the best-spaced candidates, so a crowded box can never hang the game.
    static inline constexpr int DRAWS_PER_POINT = 2000;
    static inline constexpr int LAYOUT_RESTARTS = 3;

    // Positions for n bubbles of the sorting mechanic. Shuffles the pattern for every n, so it
    // always consumes random draws. Above 9 it gives 4 x int(n / 4) points: fewer than n
    // whenever n is not a multiple of 4, which the caller must allow for.
    static std::vector<Point> getfixPositions(std::size_t n);

    // n whole-number points in a width x height box, at least minDistance apart, none in the
    // box's top-left corner (x < 70 and y < 300). Always returns n points: when the box is too
    // crowded to finish within the draw bound, the last points are the best-spaced candidates
    // drawn (and this is logged).
    static std::vector<Point> randomPoints(std::size_t n, double width, double height, double minDistance);
};

}  // namespace zumora
