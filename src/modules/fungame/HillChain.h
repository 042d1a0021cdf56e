#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Point.h"

namespace zumora::fungame {

// One chain of hill pieces, the ceiling's or the floor's: which piece comes next, where it
// starts, and the wall outline the hero may not pass. Pieces follow a fixed pattern of two
// types; a type-1 piece bulges into the corridor, a type-2 piece is a flat stretch.
// Neighbouring pieces overlap a little (2 on the ceiling, 1.4 on the floor) so no seam shows.
class HillChain {
public:
    enum class Side { CEILING, FLOOR };

    // A piece to make: its name ("upHill" or "downHill"), type, picture and position.
    struct Piece {
        std::string name;
        int type = 0;
        std::string picture;
        double x = 0;
        double y = 0;
    };
    // The size of a piece's picture, by texture name.
    using SizeOf = std::function<engine::gfx::Point(const std::string& picture)>;

    explicit HillChain(Side side);

    // The next piece of the pattern, placed at the chain's next start; the chain's next start
    // moves past it and its three wall points join the outline. The pattern position advances
    // before it is read, so a chain's first piece is the pattern's second entry.
    Piece next(const SizeOf& sizeOf);

    // The wall at x: the outline's points behind x are dropped (the last one dropped is kept,
    // as the start of the segment that spans x) and the segment's line is taken at x, also
    // beyond its ends. A segment whose two points share an x gives its first point's height.
    // An outline of one point gives that point's height; an empty one keeps the last limit.
    double limitAt(double x);

    Side side() const { return chainSide; }
    // The x at which the next piece starts.
    double bounds() const { return nextStart; }
    // The position in the pattern.
    int count() const { return position; }
    const std::deque<engine::gfx::Point>& outline() const { return points; }

    // The patterns of piece types.
    static const std::vector<int>& pattern(Side side);

private:
    Side chainSide;
    double nextStart = 0;
    int position = 0;
    double lastLimit = 0;
    std::deque<engine::gfx::Point> points;
};

}  // namespace zumora::fungame
